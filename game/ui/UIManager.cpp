/*
 * Turns game events into window changes. Creation subscribes and hides the managed windows; after
 * that each event shows or hides windows through SetWindowVisible, which switches input
 * immediately and leaves alpha, lifecycle hooks and canvas to a tween. The end of a level goes
 * through routines, so that the playing window disappears before the result or failure window
 * fades in.
 */
#include "game/ui/UIManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "game/core/InGameEvents.h"
#include "game/core/LevelFlags.h"
#include "game/ui/IWindowLifecycle.h"
#include "game/ui/UiServices.h"
#include "game/ui/UiTweens.h"

namespace crowdrig {

namespace {

constexpr float RESULT_DELAY_SECONDS = 0.5f;
constexpr float END_WINDOW_FADE_SECONDS = 0.3f;

void SetCanvasEnabled(Component& window, bool enabled) {
    if (Canvas* canvas = window.Owner().GetComponent<Canvas>()) {
        canvas->SetEnabled(enabled);
    }
}

} // namespace

// The single mapping from type to member, used for both reading and writing. A new managed window
// needs a case here and an entry in the OnCreate list.
Handle<Component>* UIManager::Slot(WindowType windowType) {
    switch (windowType) {
    case WindowType::Home:
        return &_homeWindow;
    case WindowType::Playing:
        return &_playingWindow;
    case WindowType::Setting:
        return &_settingWindow;
    case WindowType::SkinShop:
        return &_skinShopWindow;
    case WindowType::Result:
        return &_resultWindow;
    case WindowType::Failed:
        return &_failedWindow;
    case WindowType::DebugButton:
        return &_debugButtonWindow;
    case WindowType::DebugMenu:
        return &_debugWindow;
    // These have no slot, so null comes back: setting such a window does nothing and showing it
    // returns early.
    case WindowType::TemplateResult:
    case WindowType::TemplateFailed:
        break;
    }
    return nullptr;
}

void UIManager::SetWindow(WindowType windowType, Component* window) {
    if (Handle<Component>* slot = Slot(windowType)) {
        *slot = window;
    }
}

Component* UIManager::GetWindow(WindowType windowType) const {
    // Slot only picks an address and changes nothing, so casting const away lets both accessors
    // share it.
    Handle<Component>* slot = const_cast<UIManager*>(this)->Slot(windowType);
    return slot != nullptr ? slot->Get() : nullptr;
}

void UIManager::SetWindowVisible(WindowType windowType, bool isVisible, float duration, float delay) {
    Component* window = GetWindow(windowType);
    if (window == nullptr) {
        return;
    }
    FadeGroup* fade = window->Owner().GetComponent<FadeGroup>();
    if (fade == nullptr) {
        return; // every managed window carries one; a broken layout must not crash the level
    }
    // Does not wait for the delay or the fade: a closing window stops taking clicks while still
    // visible, and an opening one accepts them while still transparent.
    fade->SetInteractable(isVisible);
    fade->SetBlocksInput(isVisible);

    // The tween callbacks run later, when the window may have been removed, so they resolve a
    // handle each time.
    const Handle<Component> target = window;
    UiTweens::Alpha(*fade, isVisible ? 1.0f : 0.0f, duration)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .OnStart([target, isVisible] {
            Component* w = target.Get();
            // Casting a null pointer gives null, so this one test covers a removed window as well
            // as one without the lifecycle, which just fades and keeps its canvas as it was.
            auto* lifecycle = dynamic_cast<IWindowLifecycle*>(w);
            if (lifecycle == nullptr) {
                return;
            }
            if (isVisible) {
                // The canvas goes on before the hook and, when closing, off after the last hook,
                // so hooks run with the canvas enabled.
                SetCanvasEnabled(*w, true);
                lifecycle->WindowWillAppear();
            } else {
                lifecycle->WindowWillDisappear();
            }
        })
        .OnComplete([target, isVisible] {
            Component* w = target.Get();
            auto* lifecycle = dynamic_cast<IWindowLifecycle*>(w);
            if (lifecycle == nullptr) {
                return;
            }
            if (isVisible) {
                lifecycle->WindowDidAppear();
            } else {
                lifecycle->WindowDidDisappear();
                SetCanvasEnabled(*w, false);
            }
        });
}

void UIManager::OnCreate() {
    InGameEvents::Subscribe(this);
    _subscribed = true;
    // Closing goes through the normal path with no duration, so lifecycle windows also receive
    // their disappear hooks at startup.
    for (WindowType type :
         {WindowType::Home, WindowType::Playing, WindowType::Setting, WindowType::SkinShop,
          WindowType::Result, WindowType::Failed, WindowType::DebugMenu, WindowType::DebugButton}) {
        SetWindowVisible(type, false, 0, 0);
    }
}

void UIManager::OnRemove() {
    if (_subscribed) {
        InGameEvents::Dispose(this);
        _subscribed = false;
    }
}

void UIManager::OnTriggerEvent(GameEventType eventType) {
    switch (eventType) {
    case GameEventType::StageLoaded:
        SetWindowVisible(WindowType::Home, true, 0, 0);
        // The flag is passed as the visibility itself, so a stage loaded with debugging off hides
        // the button rather than leaving it alone.
        SetWindowVisible(WindowType::DebugButton, LevelFlags::IsRuntimeDebugEnabled(), 0, 0);
        break;
    case GameEventType::LevelStartButtonPressed:
        SetWindowVisible(WindowType::Home, false, 0, 0);
        SetWindowVisible(WindowType::Playing, true, 0, 0);
        break;
    case GameEventType::LastPhaseEnded:
        StartRoutine(LevelCompleted());
        break;
    case GameEventType::EnemyReachDeadArea:
        StartRoutine(LevelFailed());
        break;
    default:
        break;
    }
}

void UIManager::OnTriggerEvent(SystemEventType eventType) {
    if (eventType == SystemEventType::RuntimeDebugEnabled) {
        SetWindowVisible(WindowType::DebugButton, true, 0, 0);
    }
}

Routine UIManager::LevelCompleted() {
    // In creative mode the level end changes no window: the playing window stays and no result
    // appears. The failure path has no such exception.
    if (UiServices::IsCreative()) {
        co_return;
    }
    SetWindowVisible(WindowType::Playing, false, 0, 0);
    // With the 0.3 s fade that follows, the result window is fully opaque about 0.8 s after the
    // last phase ends.
    co_await Seconds{RESULT_DELAY_SECONDS};
    SetWindowVisible(WindowType::Result, true, END_WINDOW_FADE_SECONDS, 0);
}

Routine UIManager::LevelFailed() {
    SetWindowVisible(WindowType::Playing, false, 0, 0);
    co_await Seconds{0};
    SetWindowVisible(WindowType::Failed, true, END_WINDOW_FADE_SECONDS, 0);
}

} // namespace crowdrig

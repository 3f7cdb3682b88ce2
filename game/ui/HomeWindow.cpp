/*
 * Drives the buttons of the build phase from game events. A VehiclePartsPlaced event brings up the
 * start button and, outside creative mode, pops in the reset button; a reset click hides both
 * again, so the next placement runs the same path over. Clicks go out as events through
 * InGameEvents, except the settings click, which asks the UIManager found in OnCreate to show a
 * window. View handles are tested before use, so a view that is not set is skipped.
 */
#include "game/ui/HomeWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSounds.h"
#include "game/core/InGameEvents.h"
#include "game/ui/FunctionalButton.h"
#include "game/ui/LevelCaption.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"
#include "game/ui/UiTweens.h"

namespace crowdrig {

void HomeWindow::OnCreate() {
    InGameEvents::Subscribe(this);
    _subscribed = true;
    if (SceneObject* parent = Owner().Parent()) {
        _uiManager = parent->GetComponentInParent<UIManager>();
    }
    if (Text* caption = _nowLevelText.Get()) {
        caption->SetText(LevelCaption(GetWorld()));
    }
    if (SceneObject* reset = _resetAllPartsButon.Get()) {
        reset->SetActive(false);
    }
}

void HomeWindow::OnRemove() {
    if (_subscribed) {
        InGameEvents::Dispose(this);
        _subscribed = false;
    }
}

void HomeWindow::OnTriggerEvent(GameEventType eventType) {
    if (eventType != GameEventType::VehiclePartsPlaced) {
        return;
    }
    if (FunctionalButton* start = _startButton.Get()) {
        start->Owner().SetActive(true);
        start->StartAnimation();
    }
    SceneObject* reset = _resetAllPartsButon.Get();
    // Should the event come again while the reset button is up, its pop is not replayed.
    if (UiServices::IsCreative() || reset == nullptr || reset->IsActiveSelf()) {
        return;
    }
    reset->SetActive(true);
    // Ends any tween still running on the button, so that an older scale cannot fight the new one
    // from 0 to 1.
    TweenSystem::Of(GetWorld()).KillTweensOf(*reset);
    if (RectTransform* rect = reset->GetComponent<RectTransform>()) {
        rect->SetScale(Vec3(0));
        UiTweens::Scale(*rect, 1, 0.3f).SetEase(Ease::OutBack);
    }
}

void HomeWindow::OnClickStartButton() {
    GameSounds::Play(GetWorld(), SoundCue::Start);
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
}

void HomeWindow::OnClickResetAllPartsButton() {
    InGameEvents::Trigger(GameEventType::ResetAllPartsButtonPressed);
    if (SceneObject* reset = _resetAllPartsButon.Get()) {
        reset->SetActive(false);
    }
    if (FunctionalButton* start = _startButton.Get()) {
        start->Owner().SetActive(false);
    }
}

void HomeWindow::OnClickSettingButton() {
    if (UIManager* manager = _uiManager.Get()) {
        manager->SetWindowVisible(WindowType::Setting, true, 0.3f, 0);
    }
}

void HomeWindow::WindowWillAppear() {
    // Creative mode leaves the start button as it is; otherwise it stays hidden until parts are
    // placed.
    if (UiServices::IsCreative()) {
        return;
    }
    if (FunctionalButton* start = _startButton.Get()) {
        start->Owner().SetActive(false);
    }
}

} // namespace crowdrig

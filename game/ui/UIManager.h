#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/core/SystemEventType.h"
#include "game/ui/WindowType.h"

namespace crowdrig {

/// Decides which full-screen window is shown. Every window sits below this object and carries a
/// fade group and a canvas on its root; windows with the lifecycle are told when they appear and
/// disappear, and only those have their canvas switched.
class UIManager final : public Component,
                        public IEventSubscribable<GameEventType>,
                        public IEventSubscribable<SystemEventType> {
public:
    /// Scene wiring: the window component for a managed type (the template types are ignored).
    void SetWindow(WindowType windowType, Component* window);
    /// The window of a managed type, or null.
    Component* GetWindow(WindowType windowType) const;

    /// Fades the window in or out, linearly, over `duration` after `delay`. Its input follows at
    /// once; its lifecycle hooks run when the fade starts and ends, never inside this call.
    void SetWindowVisible(WindowType windowType, bool isVisible, float duration, float delay);

    void OnTriggerEvent(GameEventType eventType) override;
    void OnTriggerEvent(SystemEventType eventType) override;

    void OnCreate() override;
    void OnRemove() override;

private:
    Routine LevelCompleted();
    Routine LevelFailed();
    Handle<Component>* Slot(WindowType windowType);

    Handle<Component> _homeWindow;
    Handle<Component> _playingWindow;
    Handle<Component> _settingWindow;
    Handle<Component> _skinShopWindow;
    Handle<Component> _resultWindow;
    Handle<Component> _failedWindow;
    Handle<Component> _debugButtonWindow;
    Handle<Component> _debugWindow;
    bool _subscribed = false;
};

} // namespace crowdrig

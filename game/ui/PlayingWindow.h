#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace crowdrig {

/// Up during the battle: the level caption and a reload button.
class PlayingWindow final : public Component, public IEventSubscribable<GameEventType> {
public:
    void SetNowLevelText(Text* text) { _nowLevelText = text; }
    /// The move-navigation hint; hidden when the window is created.
    void SetJoystickNav(SceneObject* hint) { _joystickNav = hint; }

    void OnClickReloadButton();
    void OnTriggerEvent(GameEventType eventType) override {}

    void OnCreate() override;
    void OnRemove() override;

private:
    Handle<Text> _nowLevelText;
    Handle<SceneObject> _joystickNav;
    bool _subscribed = false;
};

} // namespace crowdrig

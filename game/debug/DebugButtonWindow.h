#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace crowdrig {

class Button;
class Image;
class UIManager;

/// The small window with the button that opens the debug window; shown once debug is unlocked.
class DebugButtonWindow final : public Component, public IEventSubscribable<GameEventType> {
public:
    void SetDebugMenuButton(Button* button, Image* image);
    Button* DebugMenuButton() const;
    /// For a scene that places the window under its manager after the window was created.
    void SetUIManager(UIManager* manager);

    /// Shows the debug window at once.
    void OnClickDebugMenuButton();

    void OnCreate() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType) override {}

private:
    Handle<Button> _debugMenuButton;
    Handle<Image> _debugButtonImage;
    Handle<UIManager> _uiManager;
};

} // namespace crowdrig

/*
 * Connects a button to the debug menu: a click goes through the window to the UI manager, which
 * shows the menu. The button must be set before OnCreate, the one place where the listener is
 * added.
 */
#include "game/debug/DebugButtonWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/ui/UIManager.h"

namespace crowdrig {

void DebugButtonWindow::SetDebugMenuButton(Button* button, Image* image) {
    _debugMenuButton = button;
    _debugButtonImage = image;
}

Button* DebugButtonWindow::DebugMenuButton() const {
    return _debugMenuButton.Get();
}

void DebugButtonWindow::SetUIManager(UIManager* manager) {
    _uiManager = manager;
}

void DebugButtonWindow::OnCreate() {
    InGameEvents::Subscribe(this);
    // This lookup replaces a manager set earlier, so SetUIManager has to be called after creation
    // to have a lasting effect.
    _uiManager = Owner().GetComponentInParent<UIManager>();
    if (Button* button = _debugMenuButton.Get()) {
        // The listener holds a handle instead of the bare pointer, so a click after the window is
        // gone does nothing.
        Handle<DebugButtonWindow> self(this);
        button->ClickEvent().AddListener([self] {
            if (DebugButtonWindow* window = self.Get()) {
                window->OnClickDebugMenuButton();
            }
        });
    }
}

void DebugButtonWindow::OnRemove() {
    InGameEvents::Dispose(this);
}

void DebugButtonWindow::OnClickDebugMenuButton() {
    if (UIManager* manager = _uiManager.Get()) {
        manager->SetWindowVisible(WindowType::DebugMenu, true, 0, 0);
    } else {
        Logger::Error("DebugButtonWindow: no UIManager above the debug button window");
    }
}

} // namespace crowdrig

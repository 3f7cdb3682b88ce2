/*
 * Spawns one message object per ShowSystemMessage call from a template, under the safe area or the
 * window itself, and hands it the text. OnCreate takes the first child as the safe area, so child
 * order matters.
 */
#include "game/ui/NoticeWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/ui/SystemMessageText.h"
#include "game/ui/UiServices.h"

namespace crowdrig {

void NoticeWindow::OnCreate() {
    InGameEvents::Subscribe(this);
    _subscribed = true;
    if (Owner().ChildCount() > 0) {
        _safeArea = &Owner().Child(0);
    }
}

void NoticeWindow::OnRemove() {
    if (_subscribed) {
        InGameEvents::Dispose(this);
        _subscribed = false;
    }
}

void NoticeWindow::ShowSystemMessage(std::string_view message) {
    if (!_systemTextTemplate) {
        Logger::Error("NoticeWindow: no system message template");
        return;
    }
    // Creative mode, or a window with no child, puts the notice straight under the window.
    SceneObject* parent = UiServices::IsCreative() || !_safeArea ? &Owner() : _safeArea.Get();
    SceneObject& notice = GetWorld().Instantiate(_systemTextTemplate, parent);
    if (SystemMessageText* text = notice.GetComponentInChildren<SystemMessageText>(true)) {
        text->SetText(message);
    }
}

} // namespace crowdrig

/*
 * Fills the level caption and hides the navigation hint once, in OnCreate, so both views must be
 * set before it runs. The reload click goes straight to UiServices, and the event subscription
 * lasts from OnCreate to OnRemove.
 */
#include "game/ui/PlayingWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/InGameEvents.h"
#include "game/ui/LevelCaption.h"
#include "game/ui/UiServices.h"

namespace crowdrig {

void PlayingWindow::OnCreate() {
    InGameEvents::Subscribe(this);
    _subscribed = true;
    if (Text* caption = _nowLevelText.Get()) {
        caption->SetText(LevelCaption(GetWorld()));
    }
    if (SceneObject* hint = _joystickNav.Get()) {
        hint->SetActive(false);
    }
}

void PlayingWindow::OnRemove() {
    if (_subscribed) {
        InGameEvents::Dispose(this);
        _subscribed = false;
    }
}

void PlayingWindow::OnClickReloadButton() {
    UiServices::ReloadMainScene(GetWorld());
}

} // namespace crowdrig

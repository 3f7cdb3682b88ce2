/*
 * Presents a lost level. The header and title are parked on start, then slide in with a failure
 * sound when the window is about to appear, and retry reloads the main scene.
 */
#include "game/ui/FailedWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSounds.h"
#include "game/core/InGameEvents.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"
#include "game/ui/WindowHeaderSlide.h"

namespace crowdrig {

void FailedWindow::OnCreate() {
    InGameEvents::Subscribe(this);
    _subscribed = true;
    if (SceneObject* parent = Owner().Parent()) {
        _uiManager = parent->GetComponentInParent<UIManager>();
    }
}

void FailedWindow::OnRemove() {
    // The flag pairs Dispose with the Subscribe in OnCreate, so a repeated removal does nothing.
    if (_subscribed) {
        InGameEvents::Dispose(this);
        _subscribed = false;
    }
}

void FailedWindow::OnStart() {
    // Parking comes first, so that the later SlideIn has a parked header and title to bring in.
    WindowHeaderSlide::Park(_headerAreaRect.Get(), _titleTextRect.Get());
}

void FailedWindow::WindowWillAppear() {
    GameSounds::Play(GetWorld(), SoundCue::FailureSting);
    WindowHeaderSlide::SlideIn(_headerAreaRect.Get(), _titleTextRect.Get());
}

void FailedWindow::OnClickRetryButton() {
    UiServices::ReloadMainScene(GetWorld());
}

} // namespace crowdrig

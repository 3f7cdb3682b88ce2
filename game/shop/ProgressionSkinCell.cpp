/*
 * Drives a skin cell that is locked by level. OnCreate binds the button, Unlock and Lock switch
 * the look through SkinCellButton, and both pointer calls go to the same _press object.
 */
#include "game/shop/ProgressionSkinCell.h"

#include <fmt/format.h>

namespace crowdrig {

// Reads _button once, so SetButton must come first; a button set later is not bound here.
void ProgressionSkinCell::OnCreate() {
    if (crowdrig::Button* button = _button.Get()) {
        SkinCellButton::Bind(*button, Handle<ProgressionSkinCell>(this));
    }
}

void ProgressionSkinCell::Unlock(const Sprite& skinImage) {
    SkinCellButton::ShowUnlocked(_button.Get(), _skinIcon.Get(), _lockedView.Get(), skinImage);
}

void ProgressionSkinCell::Lock(int unlockLevel) {
    SkinCellButton::ShowLocked(_button.Get(), _skinIcon.Get(), _lockedView.Get());
    if (Text* text = _unlockLevelText.Get()) {
        text->SetText(fmt::format("Level {0}", unlockLevel));
    }
}

void ProgressionSkinCell::SetSelected(bool selected) {
    if (SceneObject* view = _selectedView.Get()) {
        view->SetActive(selected);
    }
}

void ProgressionSkinCell::OnPointerDown() {
    _press.OnPointerDown(GetWorld(), _button.Get());
}

void ProgressionSkinCell::OnPointerUp() {
    _press.OnPointerUp(GetWorld(), _button.Get());
}

} // namespace crowdrig

/*
 * Drives one cell of the skin shop: it binds its button on creation, leaves the locked and
 * unlocked look to SkinCellButton and both pointer calls to _press, and shows selection by
 * switching a view on or off.
 */
#include "game/shop/SkinCell.h"

namespace crowdrig {

void SkinCell::OnCreate() {
    if (crowdrig::Button* button = _button.Get()) {
        SkinCellButton::Bind(*button, Handle<SkinCell>(this));
    }
}

void SkinCell::Unlock(const Sprite& skinImage, bool /*needEffect*/) {
    SkinCellButton::ShowUnlocked(_button.Get(), _skinImage.Get(), _lockedImage.Get(), skinImage);
}

void SkinCell::Lock() {
    SkinCellButton::ShowLocked(_button.Get(), _skinImage.Get(), _lockedImage.Get());
}

void SkinCell::SetSelected(bool selected) {
    if (SceneObject* view = _selectedView.Get()) {
        view->SetActive(selected);
    }
}

// The view's own active flag is the cell's record of being selected, so a cell without a view
// reads as unselected.
bool SkinCell::IsSelected() const {
    const SceneObject* view = _selectedView.Get();
    return view != nullptr && view->IsActiveSelf();
}

void SkinCell::OnPointerDown() {
    _press.OnPointerDown(GetWorld(), _button.Get());
}

void SkinCell::OnPointerUp() {
    _press.OnPointerUp(GetWorld(), _button.Get());
}

} // namespace crowdrig

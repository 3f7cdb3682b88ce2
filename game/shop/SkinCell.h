#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/shop/SkinCellButton.h"

namespace crowdrig {

/// One character skin on a shop page: its picture when unlocked, a lock when not, and a frame
/// when it is the chosen skin. A locked cell cannot be pressed.
class SkinCell final : public Component {
public:
    void SetButton(crowdrig::Button* button) { _button = button; }
    void SetSkinImage(Image* image) { _skinImage = image; }
    void SetLockedImage(SceneObject* locked) { _lockedImage = locked; }
    void SetSelectedView(SceneObject* selected) { _selectedView = selected; }

    crowdrig::Button* Button() const { return _button.Get(); }
    Image* SkinImage() const { return _skinImage.Get(); }
    SceneObject* LockedImage() const { return _lockedImage.Get(); }
    SceneObject* SelectedView() const { return _selectedView.Get(); }

    int PageIndex() const { return _pageIndex; }
    void SetPageIndex(int page) { _pageIndex = page; }
    int SkinIndex() const { return _skinIndex; }
    void SetSkinIndex(int skin) { _skinIndex = skin; }

    /// Shows the picture, hides the lock and lets the cell be pressed; `needEffect` changes nothing.
    void Unlock(const Sprite& skinImage, bool needEffect);
    /// Hides the picture, shows the lock and stops the cell from being pressed.
    void Lock();
    void SetSelected(bool selected);
    bool IsSelected() const;

    /// Press feedback: shrinks the button; release bounces it back.
    void OnPointerDown();
    void OnPointerUp();

    /// Binds the press and release of the button to the feedback.
    void OnCreate() override;

private:
    Handle<crowdrig::Button> _button;
    Handle<Image> _skinImage;
    Handle<SceneObject> _lockedImage;
    Handle<SceneObject> _selectedView;
    SkinCellButton _press;
    int _pageIndex = 0;
    int _skinIndex = 0;
};

} // namespace crowdrig

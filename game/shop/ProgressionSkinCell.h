#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/shop/SkinCellButton.h"

namespace crowdrig {

/// A skin cell unlocked by reaching a level: shows the level it needs while locked. Kept for
/// layouts that want it; no flow of the game makes one.
class ProgressionSkinCell final : public Component {
public:
    void SetButton(crowdrig::Button* button) { _button = button; }
    void SetSkinIcon(Image* icon) { _skinIcon = icon; }
    void SetLockedView(SceneObject* locked) { _lockedView = locked; }
    void SetUnlockLevelText(Text* text) { _unlockLevelText = text; }
    void SetSelectedView(SceneObject* selected) { _selectedView = selected; }

    crowdrig::Button* Button() const { return _button.Get(); }

    int PageIndex() const { return _pageIndex; }
    void SetPageIndex(int page) { _pageIndex = page; }
    int SkinIndex() const { return _skinIndex; }
    void SetSkinIndex(int skin) { _skinIndex = skin; }

    void Unlock(const Sprite& skinImage);
    /// Locks the cell and writes "Level {unlockLevel}" on it.
    void Lock(int unlockLevel);
    void SetSelected(bool selected);

    void OnPointerDown();
    void OnPointerUp();

    void OnCreate() override;

private:
    Handle<crowdrig::Button> _button;
    Handle<Image> _skinIcon;
    Handle<SceneObject> _lockedView;
    Handle<Text> _unlockLevelText;
    Handle<SceneObject> _selectedView;
    SkinCellButton _press;
    int _pageIndex = 0;
    int _skinIndex = 0;
};

} // namespace crowdrig

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/coins/StoredCoinArea.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/shop/SkinPreview.h"
#include "game/ui/IWindowLifecycle.h"
#include "game/ui/UIManager.h"

namespace crowdrig {

/// The skin shop: a character tab and a guitar tab, the live preview of the current skin above
/// them and the stored coins. Managed as the SkinShop window; hidden by its close button.
class SkinShopWindow final : public Component,
                             public IWindowLifecycle,
                             public IEventSubscribable<GameEventType> {
public:
    static constexpr float SELECTED_TAB_HEIGHT = 110;
    static constexpr float TAB_HEIGHT = 80;
    static constexpr float TAB_TWEEN_SECONDS = 0.2f;

    void SetStoredCoinArea(StoredCoinArea* area) { _storedCoinArea = area; }
    void SetSkinDisplayImage(Image* image) { _skinDisplayImage = image; }
    /// Each tab button carries a Button and its tab component (ISkinShopTab for the character tab).
    void SetTabButtons(RectTransform* charTab, RectTransform* guitarTab) {
        _charTabButton = charTab;
        _guitarTabButton = guitarTab;
    }
    void SetBackgrounds(GradientEffect* charBackground, GradientEffect* guitarBackground) {
        _charBackground = charBackground;
        _guitarBackground = guitarBackground;
    }

    /// 0 character, 1 guitar; the selected tab cannot be selected again.
    void OnClickTabButton(int tabIndex);
    void OnClickCloseButton();

    int CurrentTabIndex() const { return _currentTabIndex; }
    SkinPreview* SkinDisplay() const { return _skinDisplay.Get(); }

    void WindowWillAppear() override;
    void WindowDidAppear() override {}
    void WindowWillDisappear() override {}
    void WindowDidDisappear() override;

    void OnTriggerEvent(GameEventType eventType) override;

    /// Finds the preview (tagged "SkinDisplay"; again on appearing if it came later) and the
    /// window manager; joins the bus.
    void OnCreate() override;
    void OnRemove() override;

private:
    void SetTabLook(RectTransform* tab, bool selected);
    bool FindSkinDisplay();

    Handle<StoredCoinArea> _storedCoinArea;
    Handle<Image> _skinDisplayImage;
    Handle<RectTransform> _charTabButton;
    Handle<RectTransform> _guitarTabButton;
    Handle<GradientEffect> _charBackground;
    Handle<GradientEffect> _guitarBackground;
    Handle<SkinPreview> _skinDisplay;
    int _currentTabIndex = -1;
    Handle<UIManager> _uiManager;
    bool _subscribed = false;
};

} // namespace crowdrig

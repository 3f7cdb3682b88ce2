/*
 * Runs the skin shop window. On appearing it refreshes the coins, connects the preview's texture
 * to the display image, turns the preview camera on and opens tab 0; on disappearing it turns the
 * camera off and forgets the tab. In between, a tab click restyles both tabs and shows the chosen
 * tab's content, and a SkinChanged event updates the previewed character. The current tab index
 * ties these steps together, with -1 for no tab.
 */
#include "game/shop/SkinShopWindow.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/core/TagName.h"
#include "game/save/SaveData.h"
#include "game/shop/ISkinShopTab.h"
#include "game/ui/UiServices.h"

namespace crowdrig {

void SkinShopWindow::OnCreate() {
    InGameEvents::Subscribe(this);
    _subscribed = true;
    FindSkinDisplay();
    // The search for the manager begins at the parent. Without a parent the handle stays empty and
    // the close button does nothing.
    if (SceneObject* parent = Owner().Parent()) {
        _uiManager = parent->GetComponentInParent<UIManager>();
    }
}

bool SkinShopWindow::FindSkinDisplay() {
    // A preview that was already found is kept; the tag search runs again only while the handle
    // yields nothing.
    if (_skinDisplay.Get() == nullptr) {
        if (SceneObject* display = GetWorld().FindWithTag(TagName::SKIN_DISPLAY)) {
            _skinDisplay = display->GetComponent<SkinPreview>();
        }
    }
    return _skinDisplay.Get() != nullptr;
}

void SkinShopWindow::OnRemove() {
    if (_subscribed) {
        InGameEvents::Dispose(this);
        _subscribed = false;
    }
}

void SkinShopWindow::WindowWillAppear() {
    if (StoredCoinArea* coins = _storedCoinArea.Get()) {
        coins->Refresh();
    }
    // The preview may have joined the scene after the window was made.
    if (!FindSkinDisplay()) {
        Logger::Error("SkinShopWindow: no SkinPreview on an object tagged \"SkinDisplay\"");
    }
    SkinPreview* preview = _skinDisplay.Get();
    if (Image* image = _skinDisplayImage.Get(); image != nullptr && preview != nullptr) {
        // Set on each appearance, since the preview may have been found only just now.
        image->SetSprite(Sprite{preview->PreviewTexture()});
    }
    if (preview != nullptr) {
        if (const SaveData* save = UiServices::Save(GetWorld())) {
            preview->SetSkinModel(SkinType::Character, save->CurrentCharSkinIndex, false);
        }
        preview->SetRender(true);
    }
    // The index is -1 on the first opening and after WindowDidDisappear, so this call passes the
    // same-tab check and really shows the content.
    OnClickTabButton(0);
}

void SkinShopWindow::WindowDidDisappear() {
    // Besides letting the next opening select tab 0 again, -1 makes OnTriggerEvent ignore skin
    // changes while the window is closed.
    _currentTabIndex = -1;
    if (SkinPreview* preview = _skinDisplay.Get()) {
        preview->SetRender(false);
    }
}

void SkinShopWindow::SetTabLook(RectTransform* tab, bool selected) {
    if (tab == nullptr) {
        return;
    }
    // The tween callbacks run later and hold a handle, not the raw pointer: if the tab is gone by
    // then, the getter gives 0 and the setter does nothing.
    const Handle<RectTransform> rect = tab;
    TweenSystem::Of(GetWorld())
        .To(std::function<float()>([rect] { return rect ? rect->Height() : 0.0f; }),
            std::function<void(float)>([rect](float height) {
                if (RectTransform* r = rect.Get()) {
                    r->SetHeight(height);
                }
            }),
            selected ? SELECTED_TAB_HEIGHT : TAB_HEIGHT, TAB_TWEEN_SECONDS)
        .SetTarget(tab->Owner());
    if (crowdrig::Button* button = tab->Owner().GetComponent<crowdrig::Button>()) {
        button->SetInteractable(!selected);
    }
}

void SkinShopWindow::OnClickTabButton(int tabIndex) {
    if (tabIndex == _currentTabIndex) {
        return;
    }
    SetTabLook(_charTabButton.Get(), tabIndex == 0);
    SetTabLook(_guitarTabButton.Get(), tabIndex == 1);
    if (GradientEffect* background = _charBackground.Get()) {
        background->SetEnabled(tabIndex == 0);
    }
    if (GradientEffect* background = _guitarBackground.Get()) {
        background->SetEnabled(tabIndex == 1);
    }
    // Stored before Show runs, so a SkinChanged event raised from there would already be judged by
    // the new tab.
    _currentTabIndex = tabIndex;
    // An index other than 0 or 1 finds no tab: both tabs are then drawn unselected, both
    // backgrounds are off and no content is shown.
    RectTransform* tab =
        tabIndex == 0 ? _charTabButton.Get() : (tabIndex == 1 ? _guitarTabButton.Get() : nullptr);
    if (tab == nullptr) {
        return;
    }
    // The content is found by its interface among the components on the tab's object. The first
    // live match is shown; a tab without one just changes its look.
    for (const auto& component : tab->Owner().Components()) {
        if (auto* content = dynamic_cast<ISkinShopTab*>(component.get());
            content != nullptr && component->IsAlive()) {
            content->Show();
            break;
        }
    }
}

void SkinShopWindow::OnClickCloseButton() {
    if (UIManager* manager = _uiManager.Get()) {
        manager->SetWindowVisible(WindowType::SkinShop, false, 0, 0);
    }
}

void SkinShopWindow::OnTriggerEvent(GameEventType eventType) {
    // Only the character tab follows the event, as the model shown below is the saved character
    // skin.
    if (eventType != GameEventType::SkinChanged || _currentTabIndex != 0) {
        return;
    }
    SkinPreview* preview = _skinDisplay.Get();
    const SaveData* save = UiServices::Save(GetWorld());
    if (preview != nullptr && save != nullptr) {
        preview->SetSkinModel(SkinType::Character, save->CurrentCharSkinIndex, false);
    }
}

} // namespace crowdrig

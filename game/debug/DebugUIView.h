#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/DebugEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/debug/DebugUIElement.h"
#include "game/save/DebugSettings.h"

#include <array>
#include <vector>

namespace crowdrig {

class Button;
class SceneObject;
class Toggle;

/// The UI tab: one toggle per interface element, under a master toggle. An element's objects
/// show only while both the master and its own toggle are on; its toggle can be changed only
/// while the master is on.
class DebugUIView final : public Component, public IEventSubscribable<DebugEventType> {
public:
    static constexpr float START_SYNC_DELAY = 0.3f;

    /// The settings field an element's toggle stores into.
    static bool DebugSettings::*FieldOf(DebugUIElement element);

    void SetAllUIToggle(Toggle* toggle);
    void SetToggle(DebugUIElement element, Toggle* toggle);
    /// The scene objects the element's toggle shows and hides (none for some elements).
    void SetObjects(DebugUIElement element, const std::vector<SceneObject*>& objects);
    void SetResetButton(Button* button);
    Toggle* GetToggle(DebugUIElement element) const;
    Toggle* AllUIToggle() const;

    void SyncSettings();
    void OnClickResetButton();

    void OnAllUIToggleChanged(bool isOn);
    void OnSettingsToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::SettingsButton, isOn); }
    void OnCoinToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::Coin, isOn); }
    void OnCurrentLevelToggleChanged(bool isOn) {
        OnElementToggleChanged(DebugUIElement::CurrentLevel, isOn);
    }
    void OnUpgradesToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::Upgrades, isOn); }
    void OnSkinShopToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::SkinShop, isOn); }
    void OnNoAdsToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::NoAds, isOn); }
    void OnNavToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::Navigation, isOn); }
    void OnOnboardingToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::Onboarding, isOn); }
    void OnStackPointToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::StackPoint, isOn); }
    void OnPraiseToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::Praise, isOn); }
    void OnCoinPickToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::CoinPick, isOn); }
    void OnFailUIToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::FailUI, isOn); }
    void OnEndUIToggleChanged(bool isOn) { OnElementToggleChanged(DebugUIElement::EndUI, isOn); }

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;
    void OnTriggerEvent(DebugEventType eventType) override;

private:
    struct Element {
        Handle<Toggle> toggle;
        std::vector<Handle<SceneObject>> objects;
    };

    void OnElementToggleChanged(DebugUIElement element, bool isOn);
    void BindToggle(Toggle* toggle, DebugUIElement element);
    bool AllUIOn() const;

    Handle<Toggle> _allUIToggle;
    std::array<Element, DEBUG_UI_ELEMENT_COUNT> _elements;
    Handle<Button> _resetButton;
};

} // namespace crowdrig

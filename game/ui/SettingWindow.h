/*
 * Holds the state and button handlers of the settings popup. Scene wiring hands in the popup rect,
 * the two switch images and the sprites they show, and the window manager drives the appear and
 * disappear hooks. Pressing and releasing the version text only flips a flag; the held time lives
 * in a separate counter that neither handler touches.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/ui/FunctionalButton.h"
#include "game/ui/IWindowLifecycle.h"
#include "game/ui/UIManager.h"

namespace crowdrig {

/// The settings popup: vibration and sound switches and the version text, which unlocks the
/// hidden debug menu when held for more than 5 s.
class SettingWindow final : public Component, public IWindowLifecycle {
public:
    static constexpr float VERSION_HOLD_SECONDS = 5.0f;

    void SetPopupBase(RectTransform* popup) { _popupBase = popup; }
    void SetSwitchImages(Image* vibration, Image* sound) {
        _vibrationEnabledSwitch = vibration;
        _soundEnabledSwitch = sound;
    }
    // Both switches share this one pair of sprites, so there is no separate artwork for vibration
    // and sound.
    void SetSwitchSprites(const Sprite& on, const Sprite& off) {
        _switchSpriteOn = on;
        _switchSpriteOff = off;
    }
    void SetRestorePurchasesButton(FunctionalButton* button) { _restorePurchasesButton = button; }
    void SetPrivacyButton(SceneObject* button) { _privacyButton = button; }

    void OnClickCloseButton();
    void OnClickVibrationButton();
    void OnClickSoundButton();
    // Leaves the accumulated time as it is, so a new press does not by itself start the count from
    // zero.
    void OnPressedVersionText() { _isVersionTextPressing = true; }
    void OnReleaseVersionText() { _isVersionTextPressing = false; }
    void OnClickRestoreButton() {}
    void OnClickGDPRButton() {}
    void RefreshSwitches();

    double VersionTextPressingTime() const { return _versionTextPressingTime; }
    bool IsVersionTextPressing() const { return _isVersionTextPressing; }

    void WindowWillAppear() override;
    void WindowDidAppear() override;
    void WindowWillDisappear() override {}
    void WindowDidDisappear() override;

    void OnCreate() override;
    void OnFrame() override;

private:
    Handle<RectTransform> _popupBase;
    Handle<Image> _vibrationEnabledSwitch;
    Handle<Image> _soundEnabledSwitch;
    Sprite _switchSpriteOn;
    Sprite _switchSpriteOff;
    Handle<FunctionalButton> _restorePurchasesButton;
    Handle<SceneObject> _privacyButton;
    Handle<UIManager> _uiManager;
    // Kept as a double while the threshold is a float; 5.0f converts to double exactly, so
    // comparing the two loses nothing.
    double _versionTextPressingTime = 0;
    bool _isVersionTextPressing = false;
};

} // namespace crowdrig

/*
 * Runs the settings popup: two switches that mirror the save, a scale animation tied to the window
 * hooks and a long press on the version text. A click on a switch flips the value in the save,
 * passes it to the haptics or sound service and redraws both switches. OnFrame adds up the press
 * time and, past the limit, triggers RuntimeDebugEnabled and closes the window. Closing goes
 * through the UIManager found in OnCreate.
 */
#include "game/ui/SettingWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSounds.h"
#include "game/core/InGameEvents.h"
#include "game/save/SaveData.h"
#include "game/ui/FunctionalButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"
#include "game/ui/UiTweens.h"

namespace crowdrig {

namespace {
/// Far below any frame step, far above the rounding of a sum of them.
constexpr double HOLD_ROUNDING = 1e-4;
} // namespace

void SettingWindow::OnCreate() {
    if (RectTransform* popup = _popupBase.Get()) {
        // Hidden by scale until WindowWillAppear grows it from 0.
        popup->SetScale(Vec3(0));
    }
    RefreshSwitches();
    if (FunctionalButton* restore = _restorePurchasesButton.Get()) {
        restore->Owner().SetActive(false);
    }
    if (SceneObject* parent = Owner().Parent()) {
        _uiManager = parent->GetComponentInParent<UIManager>();
    }
    if (SceneObject* privacy = _privacyButton.Get()) {
        privacy->SetActive(false);
    }
}

void SettingWindow::OnFrame() {
    if (_isVersionTextPressing) {
        _versionTextPressingTime += GetWorld().GetTime().deltaTime;
        // Frame steps are rounded: 300 frames of 1/60 s add up to a hair over 5 s, and that is
        // still a hold of exactly 5 s.
        if (_versionTextPressingTime > VERSION_HOLD_SECONDS + HOLD_ROUNDING) {
            // Cleared first, so one hold fires once; the next frame without a press sets the time
            // back to 0.
            _isVersionTextPressing = false;
            InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
            OnClickCloseButton();
            UiServices::PlayHaptic(GetWorld(), HapticPulse::Success);
        }
    } else if (_versionTextPressingTime != 0) {
        _versionTextPressingTime = 0;
    }
}

void SettingWindow::RefreshSwitches() {
    const SaveData* save = UiServices::Save(GetWorld());
    // Without a save the switches keep the sprites they have.
    if (save == nullptr) {
        return;
    }
    if (Image* vibration = _vibrationEnabledSwitch.Get()) {
        vibration->SetSprite(save->HapticEnabled ? _switchSpriteOn : _switchSpriteOff);
    }
    if (Image* sound = _soundEnabledSwitch.Get()) {
        sound->SetSprite(save->SoundsEnabled ? _switchSpriteOn : _switchSpriteOff);
    }
}

void SettingWindow::OnClickCloseButton() {
    if (UIManager* manager = _uiManager.Get()) {
        manager->SetWindowVisible(WindowType::Setting, false, 0.3f, 0);
    }
}

void SettingWindow::OnClickVibrationButton() {
    SaveData* save = UiServices::Save(GetWorld());
    if (save == nullptr) {
        return;
    }
    save->HapticEnabled = !save->HapticEnabled;
    UiServices::SetHapticsEnabled(GetWorld(), save->HapticEnabled);
    RefreshSwitches();
    // Comes after the setting is passed on, so the pulse is asked for under the new choice.
    UiServices::PlayHaptic(GetWorld(), HapticPulse::LightImpact);
}

void SettingWindow::OnClickSoundButton() {
    SaveData* save = UiServices::Save(GetWorld());
    if (save == nullptr) {
        return;
    }
    save->SoundsEnabled = !save->SoundsEnabled;
    GameSounds::SetEnabled(GetWorld(), save->SoundsEnabled);
    RefreshSwitches();
}

void SettingWindow::WindowWillAppear() {
    if (RectTransform* popup = _popupBase.Get()) {
        // OutBack overshoots a little past full size before it settles.
        UiTweens::Scale(*popup, 1, 0.35f).SetEase(Ease::OutBack);
    }
}

void SettingWindow::WindowDidAppear() {
    if (FunctionalButton* restore = _restorePurchasesButton.Get()) {
        restore->StartAnimation();
    }
}

// Shrinks the popup after the fade has ended, so it does not vanish midway, and the next opening
// grows from 0 again.
void SettingWindow::WindowDidDisappear() {
    if (RectTransform* popup = _popupBase.Get()) {
        popup->SetScale(Vec3(0));
    }
}

} // namespace crowdrig

/*
 * Turns the debug scene's toggles and buttons into writes to run-wide switches, save data edits
 * and scene loads. OnCreate binds the toggles, and OnStart then pushes the stored switch values
 * through them, so the same handlers serve both the setup and later user changes. The order
 * matters: a value pushed before the binding would not reach its handler.
 */
#include "game/debug/DebugMenuController.h"

#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "game/core/SceneName.h"
#include "game/debug/DebugControlBinding.h"
#include "game/debug/DebugDataTools.h"
#include "game/level/AnalyticsSwitch.h"
#include "game/save/SaveDataManager.h"

namespace crowdrig {

// The flag itself is held by AnalyticsSwitch; this getter and its setter only forward to it, so
// there is no second copy to keep in step.
bool DebugMenuController::SendAnalyticsEvent() {
    return AnalyticsSwitch::SendAnalyticsEvent;
}

void DebugMenuController::SetSendAnalyticsEvent(bool on) {
    AnalyticsSwitch::SendAnalyticsEvent = on;
}

void DebugMenuController::SetToggles(Toggle* showSceneName, Toggle* showInterstitial, Toggle* showRewarded,
                                     Toggle* showBanner, Toggle* sendAnalyticsEvent) {
    _showSceneNameToggle = showSceneName;
    _showInterstitialToggle = showInterstitial;
    _showRewardedToggle = showRewarded;
    _showBannerToggle = showBanner;
    _sendAnalyticsEventToggle = sendAnalyticsEvent;
}

void DebugMenuController::OnCreate() {
    auto bind = [this](Toggle* toggle, void (DebugMenuController::*handler)(bool)) {
        if (toggle != nullptr) {
            BindToView(toggle->ValueChangedEvent(), *this, handler);
        }
    };
    bind(_showInterstitialToggle.Get(), &DebugMenuController::OnShowInterstitialToggleChanged);
    bind(_showRewardedToggle.Get(), &DebugMenuController::OnShowRewardedToggleChanged);
    bind(_showBannerToggle.Get(), &DebugMenuController::OnShowBannerToggleChanged);
    bind(_sendAnalyticsEventToggle.Get(), &DebugMenuController::OnSendAnalyticsEventToggleChanged);
}

void DebugMenuController::OnStart() {
    // The four values are read into the array before the first SetIsOn, so the handlers run by the
    // loop cannot alter what later toggles are given.
    const std::pair<Toggle*, bool> shown[] = {
        {_showInterstitialToggle.Get(), ShowInterstitialAds},
        {_showRewardedToggle.Get(), ShowRewardedAds},
        {_showBannerToggle.Get(), ShowBannerAds},
        {_sendAnalyticsEventToggle.Get(), SendAnalyticsEvent()},
    };
    // Through the change event, so that the switches' looks follow; the handlers then store the
    // value each switch already holds.
    for (const auto& [toggle, on] : shown) {
        if (toggle != nullptr) {
            toggle->SetIsOn(on);
        }
    }
}

void DebugMenuController::OnClickSelectLevelButton() {
    GetWorld().LoadScene(SceneName::SELECT_LEVEL);
}

void DebugMenuController::OnClickSelectLangButton() {
    GetWorld().LoadScene(SceneName::SELECT_LANGUAGE);
}

void DebugMenuController::OnClickDeleteAllDataButton() {
    // The save record is reset before the reload, so the main scene starts from the fresh one. The
    // platform preferences are not touched here.
    DebugDataTools::DeleteAndReloadSaveData();
    DebugDataTools::ReloadMainScene();
}

void DebugMenuController::OnClickMaxCoinButton() {
    if (SaveDataManager* manager = SaveDataManager::Instance()) {
        // Only the amount in the save data changes; no coin display is refreshed from here.
        manager->Data().StoredCoin = MAX_COIN;
    }
}

void DebugMenuController::OnClickUnlockAllSkinsButton() {
    DebugDataTools::UnlockAllSkins();
}

void DebugMenuController::OnClickCloseButton() {
    DebugDataTools::ReloadMainScene();
}

} // namespace crowdrig

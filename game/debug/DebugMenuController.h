#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/ContextValue.h"

namespace crowdrig {

class Button;
class Toggle;

/// The separate "DebugMenu" scene: advert and analytics switches for the whole run, and ways to
/// the level and language lists, to the data tools and back to the game.
class DebugMenuController final : public Component {
public:
    static constexpr int MAX_COIN = 999999;

    // The switches last as long as the world (the run); a new world starts with them on.
    static inline ContextValue<bool> ShowInterstitialAds{true};
    static inline ContextValue<bool> ShowRewardedAds{true};
    static inline ContextValue<bool> ShowBannerAds{true};
    /// Read by the level flow: development builds report to analytics only while this is on.
    static bool SendAnalyticsEvent();
    static void SetSendAnalyticsEvent(bool on);

    void SetToggles(Toggle* showSceneName, Toggle* showInterstitial, Toggle* showRewarded, Toggle* showBanner,
                    Toggle* sendAnalyticsEvent);

    void OnShowInterstitialToggleChanged(bool isOn) { ShowInterstitialAds = isOn; }
    void OnShowRewardedToggleChanged(bool isOn) { ShowRewardedAds = isOn; }
    void OnShowBannerToggleChanged(bool isOn) { ShowBannerAds = isOn; }
    void OnSendAnalyticsEventToggleChanged(bool isOn) { SetSendAnalyticsEvent(isOn); }
    void OnClickSelectLevelButton();
    void OnClickSelectLangButton();
    void OnClickDeleteAllDataButton();
    void OnClickMaxCoinButton();
    void OnClickUnlockAllSkinsButton();
    void OnClickCloseButton();

    void OnCreate() override;
    void OnStart() override;

private:
    Handle<Toggle> _showSceneNameToggle;
    Handle<Toggle> _showInterstitialToggle;
    Handle<Toggle> _showRewardedToggle;
    Handle<Toggle> _showBannerToggle;
    Handle<Toggle> _sendAnalyticsEventToggle;
};

} // namespace crowdrig

#pragma once
#include <cstdint>

namespace crowdrig {

/// Advert-service events. The numbers are fixed.
enum class AdsEventType : int32_t {
    BannerAdsDisplayed = 0,
    RewardedAdAvailable = 1,
    RewardedAdUnavailable = 2,
};

} // namespace crowdrig

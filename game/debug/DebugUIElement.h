#pragma once
#include <cstddef>
#include <cstdint>

namespace crowdrig {

/// The interface elements the UI tab switches, each with its own toggle, in the order the tab
/// applies them. The all-UI master toggle is apart from these.
enum class DebugUIElement : int32_t {
    SettingsButton = 0,
    Coin = 1,
    CurrentLevel = 2,
    Upgrades = 3,
    SkinShop = 4,
    NoAds = 5,
    Navigation = 6,
    Onboarding = 7,
    StackPoint = 8,
    Praise = 9,
    CoinPick = 10,
    FailUI = 11,
    EndUI = 12,
};

inline constexpr size_t DEBUG_UI_ELEMENT_COUNT = 13;

} // namespace crowdrig

#pragma once
#include <cstdint>

namespace crowdrig {

/// The pictures the windows use, drawn by the game itself at start.
enum class UiIcon : int32_t {
    Coin = 0,
    Gear = 1,
    Reload = 2,
    SwitchOn = 3,
    SwitchOff = 4,
    Lock = 5,
    Close = 6,
    Star = 7,
    Rays = 8,
    Shine = 9,
    Vibrate = 10,
    Speaker = 11,
    Play = 12,
    Next = 13,
};

inline constexpr int UI_ICON_COUNT = 14;

} // namespace crowdrig

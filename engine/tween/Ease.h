#pragma once
#include <cstdint>

namespace crowdrig {

/// Easing curves the game names. OutQuad is the default wherever none is named.
enum class Ease : uint8_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InQuart = 6,
    OutQuart = 7,
    InExpo = 8,
    InOutSine = 9,
    OutCirc = 10,
    OutBack = 11,
    OutBounce = 12,
    /// Smooth start and stop (3t² − 2t³), the curve of camera blends.
    EaseInOut = 13,
};

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// Eased progress for `t` in [0, 1]; exactly 0 at or below 0 and exactly 1 at or above 1.
float ApplyEase(Ease ease, float t);

} // namespace crowdrig

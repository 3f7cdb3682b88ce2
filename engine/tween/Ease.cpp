/*
 * Turns linear progress into eased progress, one formula per curve; ApplyEase settles both ends
 * before it picks a curve, and the bounce has its own helper.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Math.h"

#include <cmath>

namespace crowdrig {
namespace {

// Four arcs of one parabola, shifted to meet at height 1. For t = 0.5 the second arc applies: t
// becomes about -0.045 and the result is 0.7656.
float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1 / D) {
        return N * t * t;
    }
    if (t < 2 / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

} // namespace

float ApplyEase(Ease ease, float t) {
    // The ends are pinned so that every tween lands exactly on its end values.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    const float u = 1 - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - u * u;
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - u * u * u;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - u * u * u * u;
    case Ease::InExpo:
        // Near t = 0 this approaches 2 to the -10, about 0.001, so the pinned start hides a tiny
        // jump.
        return std::pow(2.0f, 10 * t - 10);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1) / 2;
    case Ease::OutCirc:
        return std::sqrt(1 - u * u);
    case Ease::OutBack: {
        constexpr float C1 = 1.70158f;
        constexpr float C3 = C1 + 1;
        // Overshoots before settling: t = 0.5 gives about 1.088, so callers must accept results
        // above 1.
        return 1 + C3 * (t - 1) * (t - 1) * (t - 1) + C1 * (t - 1) * (t - 1);
    }
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::EaseInOut:
        return t * t * (3 - 2 * t);
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

} // namespace crowdrig

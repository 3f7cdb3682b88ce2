/*
 * Shapes a punch as a sine wave that fades linearly.
 */
#include "engine/tween/detail/PunchOffset.h"

#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace crowdrig::detail {

float PunchOffset(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) {
        return 0;
    }
    const float swings = static_cast<float>(std::max(vibrato, 1));
    // With vibrato 2 and elasticity 0.5, t = 0.75 gives -1 * 0.5 * 0.25 = -0.125.
    float wave = std::sin(PI * swings * t);
    if (wave < 0) {
        wave *= std::clamp(elasticity, 0.0f, 1.0f);
    }
    return wave * (1 - t);
}

} // namespace crowdrig::detail

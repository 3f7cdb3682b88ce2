#pragma once
#include "engine/math/Math.h"

namespace crowdrig {

enum class CameraBlendStyle { Cut = 0, EaseInOut = 1, Linear = 2 };

/// How the main camera moves from one live camera to the next. A duration of 0 is a cut.
struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float duration = 1;

    bool IsCut() const { return style == CameraBlendStyle::Cut || duration <= 0; }
    /// Weight of the new camera at `t` (0 to 1) of the blend.
    float Weight(float t) const {
        const float x = Clamp01(t);
        return style == CameraBlendStyle::EaseInOut ? x * x * (3 - 2 * x) : x;
    }
};

} // namespace crowdrig

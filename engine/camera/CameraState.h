#pragma once
#include "engine/camera/Lens.h"

namespace crowdrig {

/// Where a camera is, where it looks and through what lens: what a blend mixes.
struct CameraState {
    Vec3 position{0};
    Quat rotation = QUAT_IDENTITY;
    Lens lens;
};

inline CameraState LerpCameraState(const CameraState& a, const CameraState& b, float t) {
    return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
            LerpLens(a.lens, b.lens, t)};
}

} // namespace crowdrig

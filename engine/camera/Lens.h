#pragma once
#include "engine/math/Math.h"

namespace crowdrig {

/// What a camera sees through: vertical field of view in degrees and the clip distances.
struct Lens {
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    bool operator==(const Lens&) const = default;
};

inline Lens LerpLens(const Lens& a, const Lens& b, float t) {
    return {Lerp(a.fieldOfView, b.fieldOfView, t), Lerp(a.nearClip, b.nearClip, t),
            Lerp(a.farClip, b.farClip, t)};
}

} // namespace crowdrig

#pragma once
#include "engine/math/Math.h"

#include <algorithm>

namespace crowdrig {

/// A sphere around something drawn: what the collector tests against the view volume.
struct BoundingSphere {
    Vec3 center{0};
    float radius = 0;
};

/// The square of the longest a matrix makes any of the three axes: what a sphere's radius grows by
/// (squared) when the matrix carries it.
inline float LargestScaleSquared(const Mat4& m) {
    return std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                     glm::dot(Vec3(m[2]), Vec3(m[2]))});
}

} // namespace crowdrig

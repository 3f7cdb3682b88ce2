#pragma once
#include "engine/math/Math.h"

namespace crowdrig {

/// A sphere around something drawn: what the collector tests against the view volume.
struct BoundingSphere {
    Vec3 center{0};
    float radius = 0;
};

} // namespace crowdrig

#pragma once
#include "engine/math/Math.h"

namespace crowdrig {

class Collider;

/// The nearest hit of a ray. `collider` is valid for the current frame only.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

} // namespace crowdrig

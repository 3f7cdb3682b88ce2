#pragma once
#include "engine/physics/detail/DynamicsWorld.h"

namespace crowdrig::detail {

/// A static floor box whose top face is y = 0, `halfWidth` metres to each side.
inline void AddTestFloor(DynamicsWorld& dynamics, float halfWidth) {
    WorldShape floor;
    floor.kind = ShapeKind::Box;
    floor.center = {0, -0.5f, 0};
    floor.halfSize = {halfWidth, 0.5f, halfWidth};
    dynamics.AddStatic(floor, 1, -1);
}

} // namespace crowdrig::detail

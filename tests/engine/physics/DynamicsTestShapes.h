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

/// A capsule standing along y about its centre, `length` between the centres of its ends.
inline WorldShape UprightCapsule(float radius, float length) {
    WorldShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.radius = radius;
    shape.p0 = {0, -length * 0.5f, 0};
    shape.p1 = {0, length * 0.5f, 0};
    return shape;
}

} // namespace crowdrig::detail

#pragma once
#include "engine/math/Math.h"

namespace crowdrig {

/// How a physics world is set up.
struct PhysicsSettings {
    /// Edge of a broadphase cell: about twice the size of the common small collider.
    float cellSize = 2.0f;
    /// Height of a cell: tall, since the field is mostly flat.
    float cellHeight = 8.0f;
    Vec3 gravity{0, -9.81f, 0};
    /// A collider covering more cells than this is tested against everything instead.
    int maxCellsPerCollider = 27;
    /// Static solids and dynamic bodies the dynamics can hold at once; their room is made up
    /// front, so that bodies coming and going in play allocate nothing.
    int maxDynamicsObjects = 8192;
};

} // namespace crowdrig

#pragma once
#include "engine/core/SettingsCheck.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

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

    std::vector<std::string> Problems() const {
        return SettingsCheck("PhysicsSettings")
            .Above("cellSize", cellSize, 0)
            .Above("cellHeight", cellHeight, 0)
            .Finite("gravity", {gravity.x, gravity.y, gravity.z})
            .AtLeast("maxCellsPerCollider", maxCellsPerCollider, 1)
            .Within("maxDynamicsObjects", maxDynamicsObjects, 1, 1 << 20)
            .Problems();
    }
};

} // namespace crowdrig

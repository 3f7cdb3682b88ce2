/*
 * Tells whether a grid cell borders an occupied one, by casting a ray down onto each of the four
 * adjoining positions and reading the flag of the cell found there.
 */
#include "game/vehicle/VehiclePartsNavCell.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/LayerMaskNo.h"

namespace crowdrig {

Collider* VehiclePartsNavCell::SnapCollider() const {
    return _snapCollider.Get();
}

bool VehiclePartsNavCell::ExistsPlacedCellNearby() const {
    auto* physics = GetWorld().GetSystem<PhysicsWorld>();
    if (physics == nullptr) {
        return false;
    }
    const Transform& t = GetTransform();
    // The local x scale doubles as the distance between cells: at scale 2 the neighbours are
    // sought 2 units away.
    const float pitch = t.LocalScale().x;
    const Vec3 position = t.Position();
    const Vec3 forward = t.Forward() * pitch;
    const Vec3 right = t.Right() * pitch;
    const Vec3 up = t.Up();
    const Vec3 origins[4] = {position + forward + up, position - forward + up, position + right + up,
                             position - right + up};
    for (const Vec3& origin : origins) {
        RaycastHit hit;
        // Starts one unit above the cell's plane and ends one below. A miss, as at the grid's
        // edge, counts as unoccupied.
        if (!physics->Raycast(origin, -up, 2, LayerMaskNo::PARTS_CELL_SNAP_COLLIDER, hit) ||
            hit.collider == nullptr) {
            continue;
        }
        const auto* cell = hit.collider->Owner().GetComponentInParent<VehiclePartsNavCell>();
        if (cell != nullptr && cell->AlreadyPartsPlaced()) {
            return true;
        }
    }
    return false;
}

} // namespace crowdrig

/*
 * Casts one ray for two uses: OnFrame stores its result for the getters, ExistsGround only returns
 * it.
 */
#include "game/player/GroundDetection.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace crowdrig {

bool GroundDetection::Cast(Vec3& point, Vec3& normal) const {
    PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
    if (physics == nullptr) {
        return false;
    }
    const Transform& transform = GetTransform();
    // The offset shifts the start along the object's own up axis and uses up ray length: offset
    // 0.5 with distance 0.6 reaches 0.1 below the position.
    const Vec3 origin = transform.Position() + transform.Up() * _rayStartPosOffset;
    RaycastHit hit;
    if (!physics->Raycast(origin, -transform.Up(), _rayDistance, _groundLayer, hit)) {
        return false;
    }
    point = hit.point;
    normal = hit.normal;
    return true;
}

bool GroundDetection::ExistsGround() const {
    Vec3 point;
    Vec3 normal;
    return Cast(point, normal);
}

void GroundDetection::OnFrame() {
    Vec3 point{0};
    Vec3 normal{0};
    _onGround = Cast(point, normal);
    // A miss resets point and normal to zero, so the last hit does not linger.
    _groundPos = _onGround ? point : Vec3(0);
    _groundNormal = _onGround ? normal : Vec3(0);
}

} // namespace crowdrig

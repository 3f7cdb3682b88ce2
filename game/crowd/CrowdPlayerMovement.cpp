#include "game/crowd/CrowdPlayerMovement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/core/TransformExtensions.h"
#include "game/settings/GameSetting.h"

#include <algorithm>
#include <cassert>

namespace crowdrig {

namespace {

/// Fighters leave the cannon's muzzle above the road and drop onto it (the road lies at y = 0),
/// so they run at the height of the enemies' target areas.
constexpr float ROAD_HEIGHT = 0;
constexpr float FALL_SPEED = 4; // units per second

} // namespace

void CrowdPlayerMovement::OnCreate() {
    _rb = Owner().GetComponent<RigidBody>();
    assert(_rb && "a crowd member needs a rigid body on its root");
}

void CrowdPlayerMovement::SetTarget(Transform* target) {
    _moveTarget = target != nullptr ? Handle<SceneObject>(target->Owner()) : Handle<SceneObject>();
}

Transform* CrowdPlayerMovement::MoveTarget() const {
    SceneObject* target = _moveTarget.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

void CrowdPlayerMovement::OnPhysicsStep() {
    if (!_enableMovement) {
        return;
    }
    Transform& transform = GetTransform();
    if (const Transform* target = MoveTarget()) {
        TransformExtensions::LookYToTarget(transform, target->Position());
    }
    const float step = GameSetting::Character().CrowdPlayerMoveSpeed * GetWorld().GetTime().fixedDeltaTime;
    Vec3 next = transform.Position() + transform.Forward() * step;
    next.y = std::max(ROAD_HEIGHT, next.y - FALL_SPEED * GetWorld().GetTime().fixedDeltaTime);
    if (RigidBody* rb = _rb.Get()) {
        rb->MovePosition(next);
    } else {
        transform.SetPosition(next);
    }
}

} // namespace crowdrig

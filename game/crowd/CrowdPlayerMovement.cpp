#include "game/crowd/CrowdPlayerMovement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/core/TransformExtensions.h"
#include "game/settings/GameSetting.h"

#include <cassert>

namespace crowdrig {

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
    const Vec3 next = transform.Position() + transform.Forward() * step;
    if (RigidBody* rb = _rb.Get()) {
        rb->MovePosition(next);
    } else {
        transform.SetPosition(next);
    }
}

} // namespace crowdrig

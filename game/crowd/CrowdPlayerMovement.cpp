#include "game/crowd/CrowdPlayerMovement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/core/LayerNo.h"
#include "game/core/TransformExtensions.h"
#include "game/settings/GameSetting.h"

#include <algorithm>
#include <cassert>

namespace crowdrig {

namespace {

/// Fighters leave the cannon's muzzle above the stage and fall onto it, pulled as the ragdolls are.
constexpr float GRAVITY = 9.81f;
/// The probe starts this far above the member's feet (the highest step it climbs) and looks this
/// far down.
constexpr float PROBE_ABOVE = 0.5f;
constexpr float PROBE_DEPTH = 50.0f;
/// Standing members probe again every few steps only: a stage's height changes slowly along it.
constexpr int GROUND_PROBE_INTERVAL = 4;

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
    const float dt = GetWorld().GetTime().fixedDeltaTime;
    Vec3 next =
        transform.Position() + transform.Forward() * (GameSetting::Character().CrowdPlayerMoveSpeed * dt);
    next.y = FollowGround(next, dt);
    if (RigidBody* rb = _rb.Get()) {
        rb->MovePosition(next);
    } else {
        transform.SetPosition(next);
    }
}

float CrowdPlayerMovement::FollowGround(const Vec3& next, float dt) {
    if (!_onGround || ++_stepsSinceProbe >= GROUND_PROBE_INTERVAL) {
        _stepsSinceProbe = 0;
        ProbeGround(next);
    }
    if (!_hasGround) {
        // Nothing under it (off the stage's edge, or a stage without ground): it keeps its height.
        _onGround = false;
        _fallSpeed = 0;
        return next.y;
    }
    if (next.y > _groundHeight) {
        _fallSpeed += GRAVITY * dt;
    }
    const float y = std::max(_groundHeight, next.y - _fallSpeed * dt);
    _onGround = y <= _groundHeight;
    if (_onGround) {
        _fallSpeed = 0;
    }
    return y;
}

void CrowdPlayerMovement::ProbeGround(const Vec3& at) {
    PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
    RaycastHit hit;
    _hasGround =
        physics != nullptr && physics->Raycast(at + Vec3(0, PROBE_ABOVE, 0), Vec3(0, -1, 0),
                                               PROBE_ABOVE + PROBE_DEPTH, 1u << LayerNo::GROUND, hit, false);
    if (_hasGround) {
        _groundHeight = hit.point.y;
    }
}

} // namespace crowdrig

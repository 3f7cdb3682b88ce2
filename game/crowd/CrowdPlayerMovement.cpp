#include "game/crowd/CrowdPlayerMovement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/core/LayerNo.h"
#include "game/core/TransformExtensions.h"
#include "game/settings/GameSetting.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace crowdrig {

namespace {

/// Fighters leave the cannon's muzzle above the stage and fall onto it, pulled as the ragdolls are.
constexpr float GRAVITY = 9.81f;
/// The probe starts this far above the member's feet (the highest step it climbs) and looks this
/// far down.
constexpr float PROBE_ABOVE = 0.5f;
constexpr float PROBE_DEPTH = 50.0f;
/// Away from a flat box top, members probe again every few steps only: a stage's height changes
/// slowly along it. On one, they probe when they leave it, and now and then in case it moved.
constexpr int GROUND_PROBE_INTERVAL = 4;
constexpr int FOOTPRINT_PROBE_INTERVAL = 25;
/// A box top this close to level counts as flat.
constexpr float FLAT_NORMAL_Y = 0.9999f;

} // namespace

void CrowdPlayerMovement::OnCreate() {
    _rb = Owner().GetComponent<RigidBody>();
    assert(_rb && "a crowd member needs a rigid body on its root");
}

void CrowdPlayerMovement::OnStart() {
    _moveSpeed = GameSetting::Character().CrowdPlayerMoveSpeed;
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
    Vec3 next = transform.Position() + StepAhead(transform.Rotation(), dt);
    next.y = FollowGround(next, dt);
    if (RigidBody* rb = _rb.Get()) {
        rb->MovePosition(next);
    } else {
        transform.SetPosition(next);
    }
}

Vec3 CrowdPlayerMovement::StepAhead(const Quat& rotation, float dt) {
    // Most members run straight on: their heading stays bit for bit the same from step to step.
    const float distance = _moveSpeed * dt;
    if (std::memcmp(&rotation, &_stepRotation, sizeof(Quat)) != 0 ||
        std::bit_cast<uint32_t>(distance) != std::bit_cast<uint32_t>(_stepDistance)) {
        _stepRotation = rotation;
        _stepDistance = distance;
        _step = rotation * VEC3_FORWARD * distance;
    }
    return _step;
}

float CrowdPlayerMovement::FollowGround(const Vec3& next, float dt) {
    ++_stepsSinceProbe;
    const bool due = _hasFootprint ? _stepsSinceProbe >= FOOTPRINT_PROBE_INTERVAL || !OnFootprint(next)
                                   : _stepsSinceProbe >= GROUND_PROBE_INTERVAL;
    if (due) {
        ProbeGround(next);
    }
    if (!_hasGround) {
        // Nothing under it (off the stage's edge, or a stage without ground): it keeps its height.
        _fallSpeed = 0;
        return next.y;
    }
    if (next.y > _groundHeight) {
        _fallSpeed += GRAVITY * dt;
    }
    const float y = std::max(_groundHeight, next.y - _fallSpeed * dt);
    if (y <= _groundHeight) {
        _fallSpeed = 0;
    }
    return y;
}

bool CrowdPlayerMovement::OnFootprint(const Vec3& at) const {
    const Vec3 offset = at - _footprintCentre;
    return std::abs(glm::dot(offset, _footprintRight)) <= _footprintHalf.x &&
           std::abs(glm::dot(offset, _footprintForward)) <= _footprintHalf.y;
}

void CrowdPlayerMovement::ProbeGround(const Vec3& at) {
    _stepsSinceProbe = 0;
    _hasFootprint = false;
    PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
    RaycastHit hit;
    _hasGround =
        physics != nullptr && physics->Raycast(at + Vec3(0, PROBE_ABOVE, 0), Vec3(0, -1, 0),
                                               PROBE_ABOVE + PROBE_DEPTH, 1u << LayerNo::GROUND, hit, false);
    if (!_hasGround) {
        return;
    }
    _groundHeight = hit.point.y;
    if (hit.collider == nullptr || hit.collider->Kind() != ShapeKind::Box || hit.normal.y < FLAT_NORMAL_Y) {
        return;
    }
    const auto& box = static_cast<const BoxCollider&>(*hit.collider);
    const Transform& transform = box.GetTransform();
    const Vec3 right = transform.Right();
    const Vec3 forward = transform.Forward();
    if (std::abs(right.y) > 1 - FLAT_NORMAL_Y || std::abs(forward.y) > 1 - FLAT_NORMAL_Y) {
        return; // a tilted box: its top is not the face the ray found
    }
    const Vec3 scale = glm::abs(transform.LossyScale());
    _hasFootprint = true;
    _footprintCentre = transform.TransformPoint(box.Center());
    _footprintRight = right;
    _footprintForward = forward;
    _footprintHalf = Vec2(box.Size().x * scale.x, box.Size().z * scale.z) * 0.5f;
}

} // namespace crowdrig

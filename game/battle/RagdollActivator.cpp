/*
 * Collects the bone bodies under its object once, then switches them between following the
 * animation and falling freely. Both Activate overloads and Inactivate go through SetBodyLoose for
 * each body and set the animator the opposite way. Freeze and IsStill work on the same list, and
 * IsTargetRb filters it at every use, so changed exclusions count from the next call.
 */
#include "game/battle/RagdollActivator.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/LayerMaskExtensions.h"

#include <algorithm>

namespace crowdrig {

void RagdollActivator::OnCreate() {
    _animator = Owner().GetComponent<AnimationController>();
    // Room for a bone's colliders, so that a death in play does not allocate.
    _colliderScratch.reserve(COLLIDERS_PER_BODY);
    // Cleared first, so that a repeated call does not list a body twice.
    _ragdollRigidbodies.clear();
    for (RigidBody* rb : Owner().GetComponentsInChildren<RigidBody>()) {
        _ragdollRigidbodies.emplace_back(rb);
    }
}

bool RagdollActivator::IsTargetRb(const RigidBody* rb) const {
    if (rb == nullptr) {
        return false;
    }
    const SceneObject& object = rb->Owner();
    const bool excludedTag =
        std::find(_excludeTags.begin(), _excludeTags.end(), object.Tag()) != _excludeTags.end();
    // Either exclusion is enough: a body with an allowed tag is still left alone when its layer is
    // in the mask.
    return !excludedTag && !LayerMaskExtensions::Contains(_excludeLayer, object.Layer());
}

void RagdollActivator::SetAnimatorEnabled(bool enabled) {
    if (AnimationController* animator = _animator.Get()) {
        animator->SetEnabled(enabled);
    }
}

void RagdollActivator::SetBodyLoose(RigidBody& rb, bool loose) {
    // A living enemy's bone bodies and colliders stay out of the physics world altogether: the
    // animation drives the bones, and 200 enemies would otherwise add thousands of colliders.
    if (loose) {
        // Enabled first here and disabled last below, so the kinematic flag and the colliders
        // change while the body is enabled in both directions.
        rb.SetEnabled(true);
    }
    rb.SetKinematic(!loose);
    // The scratch list is shared by all bodies; clearing drops the previous bone's colliders but
    // keeps the reserved room.
    _colliderScratch.clear();
    rb.Owner().GetComponents(_colliderScratch);
    for (Collider* collider : _colliderScratch) {
        collider->SetEnabled(loose);
    }
    if (!loose) {
        rb.SetEnabled(false);
    }
}

void RagdollActivator::Activate() {
    for (const Handle<RigidBody>& handle : _ragdollRigidbodies) {
        if (RigidBody* rb = handle.Get(); IsTargetRb(rb)) {
            SetBodyLoose(*rb, true);
        }
    }
    SetAnimatorEnabled(false);
}

void RagdollActivator::Activate(const Vec3& force) {
    SetAnimatorEnabled(false);
    Random& random = GetWorld().GetRandom();
    for (const Handle<RigidBody>& handle : _ragdollRigidbodies) {
        RigidBody* rb = handle.Get();
        if (!IsTargetRb(rb)) {
            continue;
        }
        SetBodyLoose(*rb, true);
        // Drawn anew for each body, so the limbs drift apart. A force of (0, 5, 2) gives x from -1
        // to 1, y from 4 to 6 and z from 1 to 3.
        const Vec3 change{random.Range(force.x - 1, force.x + 1), random.Range(force.y - 1, force.y + 1),
                          random.Range(force.z - 1, force.z + 1)};
        // VelocityChange ignores mass, so light and heavy bones get the same range of speeds.
        rb->AddForce(change, ForceMode::VelocityChange);
    }
}

void RagdollActivator::Inactivate() {
    for (const Handle<RigidBody>& handle : _ragdollRigidbodies) {
        if (RigidBody* rb = handle.Get(); IsTargetRb(rb)) {
            SetBodyLoose(*rb, false);
        }
    }
    SetAnimatorEnabled(true);
}

bool RagdollActivator::IsStill(float speed, float spin) const {
    for (const Handle<RigidBody>& handle : _ragdollRigidbodies) {
        const RigidBody* rb = handle.Get();
        // Squares are compared to save the roots: a speed limit of 0.5 is tested as 0.25. A body
        // exactly at a limit still counts as moving, and with no target bodies the answer is true.
        if (IsTargetRb(rb) && (glm::dot(rb->Velocity(), rb->Velocity()) >= speed * speed ||
                               glm::dot(rb->AngularVelocity(), rb->AngularVelocity()) >= spin * spin)) {
            return false;
        }
    }
    return true;
}

void RagdollActivator::Freeze() {
    for (const Handle<RigidBody>& handle : _ragdollRigidbodies) {
        if (RigidBody* rb = handle.Get(); IsTargetRb(rb)) {
            // Unlike Inactivate, this leaves the body and its colliders enabled, so the corpse
            // keeps its pose and its collision shapes.
            rb->SetKinematic(true);
        }
    }
}

} // namespace crowdrig

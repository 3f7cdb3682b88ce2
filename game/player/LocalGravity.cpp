/*
 * Pushes the body found at creation along world up on each physics step, while UseGravity is set.
 */
#include "game/player/LocalGravity.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

namespace crowdrig {

void LocalGravity::OnCreate() {
    _rb = Owner().GetComponent<RigidBody>();
}

void LocalGravity::OnPhysicsStep() {
    RigidBody* rb = _rb.Get();
    if (UseGravity && rb != nullptr) {
        rb->AddForce(VEC3_UP * _gravity, ForceMode::Acceleration);
    }
}

} // namespace crowdrig

/*
 * Holds what the game asks of a body until the physics world picks it up. Changes to mass, gravity
 * or the kinematic switch are reported to the world at once, while target poses, velocities and
 * accelerations are only stored with flags or sums. The world is known only between OnEnable and
 * OnDisable, so setters also work on a detached body.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace crowdrig {

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == _isKinematic) {
        return;
    }
    _isKinematic = kinematic;
    if (_physics != nullptr) {
        _physics->BodyChanged(*this);
    }
}

void RigidBody::SetMass(float mass) {
    // Keeps the divisions in AddForce finite: a mass of 0, a negative one or NaN becomes 1e-6.
    _mass = mass > 1e-6f ? mass : 1e-6f;
    if (_physics != nullptr) {
        _physics->BodyChanged(*this);
    }
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) {
        return;
    }
    _useGravity = useGravity;
    if (_physics != nullptr) {
        _physics->BodyChanged(*this);
    }
}

Vec3 RigidBody::Position() const {
    // A target not yet applied is already reported as the position, so the caller reads back what
    // it set.
    return _hasTargetPosition ? _targetPosition : GetTransform().Position();
}

Quat RigidBody::Rotation() const {
    return _hasTargetRotation ? _targetRotation : GetTransform().Rotation();
}

void RigidBody::MovePosition(const Vec3& position) {
    _targetPosition = position;
    _hasTargetPosition = true;
}

void RigidBody::MoveRotation(const Quat& rotation) {
    _targetRotation = glm::normalize(rotation);
    _hasTargetRotation = true;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    _velocity = velocity;
    _velocityChanged = true;
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    _angularVelocity = velocity;
    _velocityChanged = true;
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (_isKinematic) {
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        // Adds up over calls: a force of 10 on a mass of 2 adds 5.
        _acceleration += force / _mass;
        break;
    case ForceMode::Acceleration:
        _acceleration += force;
        break;
    case ForceMode::Impulse:
        // Goes through SetVelocity so that the change is flagged.
        SetVelocity(_velocity + force / _mass);
        break;
    case ForceMode::VelocityChange:
        SetVelocity(_velocity + force);
        break;
    }
}

void RigidBody::OnEnable() {
    if (PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>()) {
        physics->AddBody(*this);
    }
}

void RigidBody::OnDisable() {
    if (_physics != nullptr) {
        _physics->RemoveBody(*this);
    }
}

} // namespace crowdrig

/*
 * Registers a collider with the world's PhysicsWorld on enable, removes it on disable, and passes
 * shape changes on while _physics is set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace crowdrig {

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    MarkShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again stops here, so the shape isn't marked changed for nothing.
    if (trigger != _isTrigger) {
        _isTrigger = trigger;
        MarkShapeChanged();
    }
}

RigidBody* Collider::AttachedRigidBody() const {
    return _physics != nullptr ? _physics->BodyOf(*this) : nullptr;
}

void Collider::MarkShapeChanged() {
    // While _physics is null the setters only store their values.
    if (_physics != nullptr) {
        _physics->ColliderChanged(*this);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>()) {
        physics->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (_physics != nullptr) {
        _physics->RemoveCollider(*this);
    }
}

} // namespace crowdrig

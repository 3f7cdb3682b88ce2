/*
 * Registers a joint with the world's PhysicsWorld on enable, removes it on disable and reports
 * edits to it in between.
 */
#include "engine/physics/Joint.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace crowdrig {

void Joint::SetConnectedBody(RigidBody* body) {
    _connected = body;
    Changed();
}

void Joint::SetAnchor(const Vec3& anchor) {
    _anchor = anchor;
    Changed();
}

void Joint::Changed() {
    if (_physics != nullptr) {
        _physics->JointChanged(*this);
    }
}

void Joint::OnEnable() {
    // In a world without a PhysicsWorld the joint is simply not registered.
    if (PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>()) {
        physics->AddJoint(*this);
    }
}

void Joint::OnDisable() {
    if (_physics != nullptr) {
        _physics->RemoveJoint(*this);
    }
}

} // namespace crowdrig

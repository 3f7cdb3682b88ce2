#include "engine/physics/detail/DynamicsBridge.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/ProxyRegistry.h"
#include "engine/physics/detail/TransformChain.h"

#include <algorithm>
#include <iterator>

namespace crowdrig::detail {

DynamicsBridge::DynamicsBridge(ProxyRegistry& registry, const LayerMatrix& layers,
                               const PhysicsSettings& settings)
    : _registry(registry), _layers(layers), _dynamics(settings.gravity, settings.maxDynamicsObjects) {}

void DynamicsBridge::Reserve(int bodies, int joints) {
    _dynamics.Reserve(bodies, joints);
    // A death in play lists its bodies here: have the room before.
    _reservedBodies = std::max(_reservedBodies + bodies, 0);
    const auto room = static_cast<size_t>(_reservedBodies);
    _dynamicBodies.reserve(room);
    _enteringBodies.reserve(room);
    _mergedBodies.reserve(room);
    _rebuildBodies.reserve(room);
    _rebuildShapes.reserve(room);
    _leavingObjects.reserve(room);
}

void DynamicsBridge::MoveMirror(uint32_t slot) {
    ColliderProxy& p = _registry.Colliders()[slot];
    if (p.mirror != nullptr) {
        _dynamics.MoveStatic(p.mirror, p.shape); // a moving prop: it stays in the dynamics
    }
}

void DynamicsBridge::RemoveMirrorsOfDeadSlots() {
    for (uint32_t slot : _registry.DeadColliders()) {
        ColliderProxy& p = _registry.Colliders()[slot];
        if (p.mirror != nullptr) {
            _dynamics.RemoveStatic(p.mirror);
            p.mirror = nullptr;
        }
    }
}

void DynamicsBridge::JointChanged(uint32_t joint) {
    _registry.Joints()[joint].framesKnown = false;
    _registry.Joints()[joint].waitingOn = NO_SLOT; // its bodies may be others now
    _registry.Joints()[joint].waitingToJoin = false;
    _jointsToMake.push_back(joint);
    _dirty = true;
}

void DynamicsBridge::JointRemoved(JointProxy& joint) {
    if (joint.constraint != nullptr) {
        _dynamics.RemoveJoint(joint.constraint);
        joint.constraint = nullptr;
    }
}

void DynamicsBridge::DropPairsOfLeavingObjects() {
    // Bullet forgets a leaving object's pairs by walking all pairs once per object: drop the pairs
    // of every object this apply takes out of the dynamics in one walk first.
    _leavingObjects.clear();
    for (uint32_t slot : _registry.DeadColliders()) {
        if (btCollisionObject* mirror = _registry.Colliders()[slot].mirror) {
            _leavingObjects.push_back(mirror);
        }
    }
    for (uint32_t slot : _rebuildBodies) {
        if (btRigidBody* dynamic = _registry.Bodies()[slot].dynamic) {
            _leavingObjects.push_back(DynamicsWorld::ObjectOf(dynamic));
        }
    }
    if (_leavingObjects.size() > 1) {
        _dynamics.DropPairs(_leavingObjects);
    }
}

void DynamicsBridge::RefreshMirror(uint32_t slot) {
    ColliderProxy& p = _registry.Colliders()[slot];
    if (p.mirror != nullptr) {
        _dynamics.RemoveStatic(p.mirror);
        p.mirror = nullptr;
    }
    if (p.alive && p.body == NO_SLOT && !p.trigger) {
        p.mirror = _dynamics.AddStatic(p.shape, static_cast<int>(1u << p.layer),
                                       static_cast<int>(_layers.Row(static_cast<int>(p.layer))));
    }
}

void DynamicsBridge::MarkRebuild(uint32_t body) {
    if (body == NO_SLOT) {
        return;
    }
    BodyProxy& b = _registry.Bodies()[body];
    // Kinematic bodies live in the collision world only; nothing to rebuild for them.
    if (!b.rebuild && (b.dynamic != nullptr || (b.alive && !b.body->IsKinematic()))) {
        b.rebuild = true;
        _rebuildBodies.push_back(body);
        _dirty = true;
    }
}

void DynamicsBridge::Rebuild() {
    _dirty = false;
    // Joints hold their bodies: those on a body about to be rebuilt, or with new frames, go first
    // and come back last. The others stay as they are.
    for (JointProxy& j : _registry.Joints()) {
        if (j.constraint != nullptr && (!j.alive || !j.framesKnown || _registry.Bodies()[j.bodyA].rebuild ||
                                        (j.bodyB != NO_SLOT && _registry.Bodies()[j.bodyB].rebuild))) {
            _dynamics.RemoveJoint(j.constraint);
            j.constraint = nullptr;
        }
    }
    // In slot order, as bodies have always come into Bullet: the same run gives the same world.
    std::sort(_rebuildBodies.begin(), _rebuildBodies.end());
    _rebuildBodies.erase(std::unique(_rebuildBodies.begin(), _rebuildBodies.end()), _rebuildBodies.end());
    const bool entering = std::any_of(_rebuildBodies.begin(), _rebuildBodies.end(), [this](uint32_t slot) {
        const BodyProxy& b = _registry.Bodies()[slot];
        return b.alive && !b.body->IsKinematic();
    });
    // The solid colliders of the bodies coming in, in one pass over the colliders: body slot in
    // the high half, so that sorting groups them by body in collider order. Bodies that only
    // leave (corpses freezing) need no pass.
    _rebuildShapes.clear();
    for (uint32_t i = 0; entering && i < _registry.Colliders().size(); ++i) {
        const ColliderProxy& p = _registry.Colliders()[i];
        if (p.alive && p.body != NO_SLOT && !p.trigger && _registry.Bodies()[p.body].rebuild) {
            _rebuildShapes.push_back((static_cast<uint64_t>(p.body) << 32) | i);
        }
    }
    std::sort(_rebuildShapes.begin(), _rebuildShapes.end());
    size_t nextShape = 0;
    const bool listChanged = !_rebuildBodies.empty();
    // The simulated list loses every body made again or dropped here; those made come back in
    // order below.
    if (listChanged) {
        std::erase_if(_dynamicBodies, [this](uint32_t slot) { return _registry.Bodies()[slot].rebuild; });
    }
    _enteringBodies.clear();
    for (uint32_t slot : _rebuildBodies) {
        BodyProxy& b = _registry.Bodies()[slot];
        b.rebuild = false;
        if (b.dynamic != nullptr) {
            _dynamics.RemoveBody(b.dynamic);
            b.dynamic = nullptr;
        }
        if (!b.alive || b.body->IsKinematic()) {
            continue;
        }
        RigidBody& rb = *b.body;
        DynamicsWorld::BodyDesc desc;
        Vec3 scale;
        WorldPose(rb.GetTransform(), desc.position, desc.rotation, scale);
        const Quat inverse = glm::inverse(desc.rotation);
        _shapeScratch.clear();
        int group = 0;
        while (nextShape < _rebuildShapes.size() && (_rebuildShapes[nextShape] >> 32) < slot) {
            ++nextShape;
        }
        for (; nextShape < _rebuildShapes.size() && (_rebuildShapes[nextShape] >> 32) == slot; ++nextShape) {
            const ColliderProxy& p = _registry.Colliders()[_rebuildShapes[nextShape] & 0xffffffffu];
            WorldShape local = p.shape;
            local.center = inverse * (p.shape.center - desc.position);
            local.rotation = inverse * p.shape.rotation;
            local.p0 = inverse * (p.shape.p0 - desc.position);
            local.p1 = inverse * (p.shape.p1 - desc.position);
            _shapeScratch.push_back(local);
            group |= static_cast<int>(1u << p.layer);
        }
        const int layer = rb.Owner().Layer();
        desc.group = group != 0 ? group : static_cast<int>(1u << layer);
        desc.mask = static_cast<int>(_layers.Row(layer));
        desc.mass = rb.Mass();
        desc.useGravity = rb.UseGravity();
        desc.velocity = rb._velocity;
        desc.angularVelocity = rb._angularVelocity;
        rb._velocityChanged = false;
        b.dynamic = _dynamics.AddBody(desc, _shapeScratch);
        b.written = false;
        _enteringBodies.push_back(slot);
    }
    _rebuildBodies.clear();
    const bool created = !_enteringBodies.empty();
    if (created) {
        // Parents are written back before their children, so a child's world pose stays put; slots
        // break ties. The list is kept in that order, so the few bodies coming in (a corpse's) are
        // sorted among themselves and merged in, not the whole list sorted again.
        const auto parentsFirst = [this](uint32_t a, uint32_t b) {
            return _registry.Bodies()[a].depth != _registry.Bodies()[b].depth
                       ? _registry.Bodies()[a].depth < _registry.Bodies()[b].depth
                       : a < b;
        };
        std::sort(_enteringBodies.begin(), _enteringBodies.end(), parentsFirst);
        _mergedBodies.clear();
        std::merge(_dynamicBodies.begin(), _dynamicBodies.end(), _enteringBodies.begin(),
                   _enteringBodies.end(), std::back_inserter(_mergedBodies), parentsFirst);
        _dynamicBodies.swap(_mergedBodies);
    }
    // A joint can only be made when one of its bodies is new or the joint itself is. Most joints
    // without a constraint wait on a body that stayed out (a living enemy's ragdoll, a frozen
    // corpse): they are passed over by a look at that body's slot.
    if (created) {
        const std::vector<BodyProxy>& bodies = _registry.Bodies();
        for (JointProxy& j : _registry.Joints()) {
            if (!j.alive || j.constraint != nullptr) {
                continue;
            }
            if (j.waitingOn != NO_SLOT) {
                const BodyProxy& w = bodies[j.waitingOn];
                if (w.alive && w.generation == j.waitingGeneration && w.dynamic == nullptr) {
                    continue;
                }
            } else if (j.waitingToJoin) {
                // A ragdoll's bodies stay switched off until its figure dies.
                if (const RigidBody* own = j.own.Get(); own != nullptr && own->_slot == NO_SLOT) {
                    continue;
                }
            }
            CreateJoint(j);
        }
    } else {
        for (size_t i = 0; i < _jointsToMake.size(); ++i) {
            JointProxy& j = _registry.Joints()[_jointsToMake[i]];
            if (j.alive && j.constraint == nullptr) {
                CreateJoint(j);
            }
        }
    }
    _jointsToMake.clear();
}

void DynamicsBridge::CreateJoint(JointProxy& j) {
    Joint& joint = *j.joint;
    if (j.own.Get() == nullptr) {
        j.own = Handle<RigidBody>(joint.Owner().GetComponent<RigidBody>());
    }
    const RigidBody* own = j.own.Get();
    const RigidBody* other = joint.ConnectedBody();
    // The tie holds only between dynamic bodies; one left out is noted for the next tries.
    const auto waitOn = [&](uint32_t slot) {
        j.waitingOn = slot;
        j.waitingGeneration = slot != NO_SLOT ? _registry.Bodies()[slot].generation : 0;
        j.waitingToJoin = false;
    };
    if (own == nullptr || own->_slot == NO_SLOT || _registry.Bodies()[own->_slot].dynamic == nullptr) {
        waitOn(own != nullptr ? own->_slot : NO_SLOT);
        j.waitingToJoin = own != nullptr && own->_slot == NO_SLOT;
        return;
    }
    btRigidBody* a = _registry.Bodies()[own->_slot].dynamic;
    btRigidBody* b = nullptr;
    if (other != nullptr) {
        if (other->_slot == NO_SLOT || _registry.Bodies()[other->_slot].dynamic == nullptr) {
            waitOn(other->_slot);
            return;
        }
        b = _registry.Bodies()[other->_slot].dynamic;
    }
    waitOn(NO_SLOT);
    j.bodyA = own->_slot;
    j.bodyB = other != nullptr ? other->_slot : NO_SLOT;
    if (!j.framesKnown) {
        // Frames come from where the bodies stand when the joint is first made.
        Vec3 posA, scaleA, posB{0}, scaleB;
        Quat rotA, rotB = QUAT_IDENTITY;
        WorldPose(own->GetTransform(), posA, rotA, scaleA);
        if (other != nullptr) {
            WorldPose(other->GetTransform(), posB, rotB, scaleB);
        }
        j.pivotA = scaleA * joint.Anchor();
        const Vec3 worldPivot = posA + rotA * j.pivotA;
        j.pivotB = glm::inverse(rotB) * (worldPivot - posB);
        Vec3 axis{1, 0, 0};
        if (joint.JointKind() == Joint::Kind::Hinge) {
            axis = static_cast<const HingeJoint&>(joint).Axis();
        }
        j.frameA = Quat(VEC3_FORWARD, axis); // the hinge turns about its frame's z
        j.frameB = glm::inverse(rotB) * rotA * j.frameA;
        j.framesKnown = true;
    }
    if (joint.JointKind() == Joint::Kind::Hinge) {
        const auto& hinge = static_cast<const HingeJoint&>(joint);
        j.constraint =
            _dynamics.AddHingeJoint(a, b, j.pivotA, j.frameA, j.pivotB, j.frameB, hinge.UseLimits(),
                                    hinge.MinAngle() * DEG_TO_RAD, hinge.MaxAngle() * DEG_TO_RAD);
    } else {
        j.constraint = _dynamics.AddPointJoint(a, b, j.pivotA, b != nullptr ? j.pivotB : j.pivotA + Vec3(0));
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void DynamicsBridge::PushTeleportedBodies(uint64_t syncedVersion) {
    // A dynamic body placed by game code since the last step starts from there.
    for (uint32_t slot : _dynamicBodies) {
        BodyProxy& b = _registry.Bodies()[slot];
        if (ChainVersion(b.body->GetTransform()) > syncedVersion) {
            Vec3 position, scale;
            Quat rotation;
            WorldPose(b.body->GetTransform(), position, rotation, scale);
            DynamicsWorld::SetPose(b.dynamic, position, rotation);
        }
    }
}

void DynamicsBridge::Step(float dt) {
    if (_dirty) {
        Rebuild(); // a size or flag change found by the sync
    }
    if (_dynamicBodies.empty()) {
        return;
    }
    for (uint32_t slot : _dynamicBodies) {
        RigidBody& rb = *_registry.Bodies()[slot].body;
        if (rb._acceleration != Vec3(0)) {
            rb._velocity += rb._acceleration * dt;
            rb._acceleration = Vec3(0);
            rb._velocityChanged = true;
        }
        if (rb._velocityChanged) {
            DynamicsWorld::SetVelocity(_registry.Bodies()[slot].dynamic, rb._velocity, rb._angularVelocity);
            rb._velocityChanged = false;
        }
    }
    _dynamics.Step(dt);
    // Parents are written before their children; a parent's pose split for one child serves its
    // siblings written right after it.
    ParentPose parentPose;
    for (uint32_t slot : _dynamicBodies) {
        BodyProxy& b = _registry.Bodies()[slot];
        RigidBody& rb = *b.body;
        DynamicsWorld::Velocity(b.dynamic, rb._velocity, rb._angularVelocity);
        // A sleeping body is written only when something above it moved since its last write (a
        // parent body written before carries it along): resting corpses cost no transform work.
        Transform& transform = rb.GetTransform();
        if (!DynamicsWorld::IsAwake(b.dynamic) && b.written && ChainVersion(transform) == b.writtenVersion) {
            continue;
        }
        Vec3 position;
        Quat rotation;
        DynamicsWorld::Pose(b.dynamic, position, rotation);
        SetWorldPose(transform, position, rotation, parentPose);
        b.written = true;
        b.writtenVersion = ChainVersion(transform);
    }
}

} // namespace crowdrig::detail

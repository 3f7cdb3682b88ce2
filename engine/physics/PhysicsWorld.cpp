#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/ShapeTests.h"

#include <algorithm>
#include <cassert>

namespace crowdrig {

namespace {

/// A free slot of a proxy table, or a new one at its end.
template <class Proxy> uint32_t TakeSlot(std::vector<Proxy>& proxies, std::vector<uint32_t>& freeSlots) {
    if (freeSlots.empty()) {
        proxies.emplace_back();
        return static_cast<uint32_t>(proxies.size() - 1);
    }
    const uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
}

/// Clears a proxy for its next user but keeps its generation, so references to the last one stay
/// stale.
template <class Proxy> void ResetKeepingGeneration(Proxy& proxy) {
    const uint32_t generation = proxy.generation;
    proxy = Proxy{};
    proxy.generation = generation;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

// Newest change stamp along the chain from a transform to its root.
uint64_t ChainVersion(const Transform& transform) {
    uint64_t version = transform.Version();
    for (const SceneObject* o = transform.Owner().Parent(); o != nullptr; o = o->Parent()) {
        version = std::max(version, o->GetTransform().Version());
    }
    return version;
}

// World placement composed upward without building matrices.
void WorldPose(const Transform& transform, Vec3& position, Quat& rotation, Vec3& scale) {
    position = transform.LocalPosition();
    rotation = transform.LocalRotation();
    scale = transform.LocalScale();
    for (const SceneObject* o = transform.Owner().Parent(); o != nullptr; o = o->Parent()) {
        const Transform& p = o->GetTransform();
        position = p.LocalRotation() * (p.LocalScale() * position) + p.LocalPosition();
        rotation = p.LocalRotation() * rotation;
        scale = p.LocalScale() * scale;
    }
}

// Places a transform at a world pose through its local fields, with the parent's pose composed as
// above: the inverse of what the reads use, without building and inverting matrices.
void SetWorldPose(Transform& transform, const Vec3& position, const Quat& rotation) {
    const Transform* parent = transform.Parent();
    if (parent == nullptr) {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        return;
    }
    Vec3 parentPosition, parentScale;
    Quat parentRotation;
    WorldPose(*parent, parentPosition, parentRotation, parentScale);
    if (glm::any(glm::lessThan(glm::abs(parentScale), Vec3(1e-12f)))) {
        transform.SetPositionAndRotation(position, rotation);
        return;
    }
    const Quat inverse = glm::inverse(parentRotation);
    transform.SetLocalPosition((inverse * (position - parentPosition)) / parentScale);
    transform.SetLocalRotation(inverse * rotation);
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        ++depth;
    }
    return depth;
}

} // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : _settings(settings),
      _dynamics(std::make_unique<detail::DynamicsWorld>(settings.gravity, settings.maxDynamicsObjects)),
      _grid(settings.cellSize, settings.cellHeight) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (a test's teardown order) must not call back into it.
    for (ColliderProxy& p : _colliders) {
        if (p.collider != nullptr) {
            p.collider->_physics = nullptr;
            p.collider->_proxy = NONE;
        }
    }
    for (BodyProxy& b : _bodies) {
        if (b.body != nullptr) {
            b.body->_physics = nullptr;
            b.body->_slot = NONE;
        }
    }
    for (JointProxy& j : _joints) {
        if (j.joint != nullptr) {
            j.joint->_physics = nullptr;
            j.joint->_slot = NONE;
        }
    }
    for (Collider* c : _pendingColliders) {
        c->_physics = nullptr;
    }
    for (RigidBody* b : _pendingBodies) {
        b->_physics = nullptr;
    }
    for (Joint* j : _pendingJoints) {
        j->_physics = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Registration. Adds wait while the world is locked; removals go silent at once and are applied
// together at the next ApplyDeferredChanges (the next step or query), so that a scene teardown
// costs one pass, not one per removed object.

void PhysicsWorld::AddCollider(Collider& collider) {
    collider._physics = this;
    if (_locked) {
        _pendingColliders.push_back(&collider);
        return;
    }
    RegisterCollider(collider);
}

void PhysicsWorld::RegisterCollider(Collider& collider) {
    const uint32_t slot = TakeSlot(_colliders, _freeColliders);
    ColliderProxy& p = _colliders[slot];
    ResetKeepingGeneration(p);
    p.collider = &collider;
    p.alive = true;
    p.trigger = collider.IsTrigger();
    p.layer = static_cast<uint32_t>(collider.Owner().Layer());
    p.body = ResolveBody(collider);
    collider._proxy = slot;
    PlaceCollider(slot);
    RefreshMirror(slot);
    MarkBodyRebuild(p.body);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    const auto pending = std::find(_pendingColliders.begin(), _pendingColliders.end(), &collider);
    if (pending != _pendingColliders.end()) {
        _pendingColliders.erase(pending);
    }
    collider._physics = nullptr;
    if (collider._proxy == NONE) {
        return;
    }
    ColliderProxy& p = _colliders[collider._proxy];
    p.alive = false;
    p.collider = nullptr; // it may be destroyed before the slot is freed
    MarkBodyRebuild(p.body);
    _deadColliders.push_back(collider._proxy);
    collider._proxy = NONE;
    _hasDeadSlots = true;
    _gridDirty = true;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider._proxy == NONE) {
        return;
    }
    ColliderProxy& p = _colliders[collider._proxy];
    p.shapeDirty = true;
    _shapesDirty = true;
    MarkBodyRebuild(p.body);
}

RigidBody* PhysicsWorld::BodyOf(const Collider& collider) const {
    if (collider._proxy == NONE) {
        return nullptr;
    }
    uint32_t body = _colliders[collider._proxy].body;
    if (body != NONE && !_bodies[body].alive) {
        body = ResolveBody(collider); // its body left; the rebind waits for the next apply
    }
    return body != NONE ? _bodies[body].body : nullptr;
}

void PhysicsWorld::AddBody(RigidBody& body) {
    body._physics = this;
    if (_locked) {
        _pendingBodies.push_back(&body);
        return;
    }
    RegisterBody(body);
}

void PhysicsWorld::RegisterBody(RigidBody& body) {
    const uint32_t slot = TakeSlot(_bodies, _freeBodies);
    BodyProxy& b = _bodies[slot];
    ResetKeepingGeneration(b);
    b.body = &body;
    b.alive = true;
    b.depth = Depth(body.Owner());
    body._slot = slot;
    MarkBodyRebuild(slot);
    RebindSubtree(body.Owner());
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    const auto pending = std::find(_pendingBodies.begin(), _pendingBodies.end(), &body);
    if (pending != _pendingBodies.end()) {
        _pendingBodies.erase(pending);
    }
    body._physics = nullptr;
    if (body._slot == NONE) {
        return;
    }
    BodyProxy& b = _bodies[body._slot];
    b.alive = false;
    b.body = nullptr;
    MarkBodyRebuild(body._slot);
    _deadBodies.push_back(body._slot);
    body._slot = NONE;
    _hasDeadSlots = true;
}

void PhysicsWorld::BodyChanged(RigidBody& body) {
    if (body._slot != NONE) {
        MarkBodyRebuild(body._slot);
    }
}

void PhysicsWorld::AddJoint(Joint& joint) {
    joint._physics = this;
    if (_locked) {
        _pendingJoints.push_back(&joint);
        return;
    }
    RegisterJoint(joint);
}

void PhysicsWorld::RegisterJoint(Joint& joint) {
    const uint32_t slot = TakeSlot(_joints, _freeJoints);
    _joints[slot] = JointProxy{};
    _joints[slot].joint = &joint;
    _joints[slot].own = Handle<RigidBody>(joint.Owner().GetComponent<RigidBody>());
    _joints[slot].alive = true;
    joint._slot = slot;
    _jointsToMake.push_back(slot);
    _dynamicsDirty = true;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    const auto pending = std::find(_pendingJoints.begin(), _pendingJoints.end(), &joint);
    if (pending != _pendingJoints.end()) {
        _pendingJoints.erase(pending);
    }
    joint._physics = nullptr;
    if (joint._slot == NONE) {
        return;
    }
    JointProxy& j = _joints[joint._slot];
    // The constraint goes now: the slot may be taken again before the next rebuild.
    if (j.constraint != nullptr) {
        _dynamics->RemoveJoint(j.constraint);
        j.constraint = nullptr;
    }
    j.alive = false;
    j.joint = nullptr;
    _freeJoints.push_back(joint._slot);
    joint._slot = NONE;
}

void PhysicsWorld::JointChanged(Joint& joint) {
    if (joint._slot != NONE) {
        _joints[joint._slot].framesKnown = false;
        _jointsToMake.push_back(joint._slot);
        _dynamicsDirty = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Structure

void PhysicsWorld::ApplyDeferredChanges() {
    assert(!_locked && "structural changes wait until the step and its callbacks are over");
    // Bodies first, so that colliders added with them find them.
    for (size_t i = 0; i < _pendingBodies.size(); ++i) {
        RegisterBody(*_pendingBodies[i]);
    }
    _pendingBodies.clear();
    for (size_t i = 0; i < _pendingColliders.size(); ++i) {
        RegisterCollider(*_pendingColliders[i]);
    }
    _pendingColliders.clear();
    for (size_t i = 0; i < _pendingJoints.size(); ++i) {
        RegisterJoint(*_pendingJoints[i]);
    }
    _pendingJoints.clear();
    DropPairsOfLeavingObjects();
    if (_hasDeadSlots) {
        FreeDeadSlots();
    }
    for (size_t i = 0; i < _rebindColliders.size(); ++i) {
        RebindCollider(_rebindColliders[i]);
    }
    _rebindColliders.clear();
    if (_dynamicsDirty) {
        RebuildDynamics();
    }
}

void PhysicsWorld::DropPairsOfLeavingObjects() {
    // Bullet forgets a leaving object's pairs by walking all pairs once per object: drop the pairs
    // of every object this apply takes out of the dynamics in one walk first.
    _leavingObjects.clear();
    for (uint32_t slot : _deadColliders) {
        if (_colliders[slot].mirror != nullptr) {
            _leavingObjects.push_back(_colliders[slot].mirror);
        }
    }
    if (_dynamicsDirty) {
        for (const BodyProxy& b : _bodies) {
            if (b.rebuild && b.dynamic != nullptr) {
                _leavingObjects.push_back(detail::DynamicsWorld::ObjectOf(b.dynamic));
            }
        }
    }
    if (_leavingObjects.size() > 1) {
        _dynamics->DropPairs(_leavingObjects);
    }
}

void PhysicsWorld::FreeDeadSlots() {
    _hasDeadSlots = false;
    // Pairs of a freed slot are forgotten: the slot may come back as a different collider.
    const auto dead = [this](uint64_t key) {
        return !_colliders[key >> 32].alive || !_colliders[key & 0xffffffffu].alive;
    };
    _triggerPairs.erase(std::remove_if(_triggerPairs.begin(), _triggerPairs.end(), dead),
                        _triggerPairs.end());
    _contactPairs.erase(std::remove_if(_contactPairs.begin(), _contactPairs.end(), dead),
                        _contactPairs.end());
    for (uint32_t slot : _deadColliders) {
        ColliderProxy& p = _colliders[slot];
        if (p.mirror != nullptr) {
            _dynamics->RemoveStatic(p.mirror);
            p.mirror = nullptr;
        }
        p.collider = nullptr;
        ++p.generation;
        _freeColliders.push_back(slot);
    }
    _deadColliders.clear();
    if (_deadBodies.empty()) {
        return;
    }
    for (uint32_t slot : _deadBodies) {
        BodyProxy& b = _bodies[slot];
        b.body = nullptr;
        ++b.generation;
        _freeBodies.push_back(slot);
    }
    // Colliders of a gone body fall back to the next body up, or become static.
    for (uint32_t i = 0; i < _colliders.size(); ++i) {
        const ColliderProxy& p = _colliders[i];
        if (p.alive && p.body != NONE && !_bodies[p.body].alive) {
            _rebindColliders.push_back(i);
        }
    }
    // A gone dynamic body asked for its rebuild when it was removed; kinematic ones have nothing
    // in the dynamics.
    _deadBodies.clear();
}

uint32_t PhysicsWorld::ResolveBody(const Collider& collider) const {
    for (const SceneObject* o = &collider.Owner(); o != nullptr; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            const auto* body = dynamic_cast<const RigidBody*>(component.get());
            if (body != nullptr && body->_slot != NONE && _bodies[body->_slot].alive) {
                return body->_slot;
            }
        }
    }
    return NONE;
}

void PhysicsWorld::RebindSubtree(SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get());
            collider != nullptr && collider->_proxy != NONE && collider->_physics == this) {
            RebindCollider(collider->_proxy);
        }
    }
    for (SceneObject* child : object.Children()) {
        RebindSubtree(*child);
    }
}

void PhysicsWorld::RebindCollider(uint32_t slot) {
    ColliderProxy& p = _colliders[slot];
    if (!p.alive) {
        return;
    }
    const uint32_t body = ResolveBody(*p.collider);
    if (body == p.body) {
        return;
    }
    MarkBodyRebuild(p.body);
    p.body = body;
    MarkBodyRebuild(body);
    RefreshMirror(slot);
    _gridDirty = true;
}

void PhysicsWorld::RefreshMirror(uint32_t slot) {
    ColliderProxy& p = _colliders[slot];
    if (p.mirror != nullptr) {
        _dynamics->RemoveStatic(p.mirror);
        p.mirror = nullptr;
    }
    if (p.alive && p.body == NONE && !p.trigger) {
        p.mirror = _dynamics->AddStatic(p.shape, static_cast<int>(1u << p.layer),
                                        static_cast<int>(_layers.Row(static_cast<int>(p.layer))));
    }
}

void PhysicsWorld::MarkBodyRebuild(uint32_t body) {
    if (body == NONE) {
        return;
    }
    BodyProxy& b = _bodies[body];
    // Kinematic bodies live in the collision world only; nothing to rebuild for them.
    if (b.dynamic != nullptr || (b.alive && !b.body->IsKinematic())) {
        b.rebuild = true;
        _dynamicsDirty = true;
    }
}

void PhysicsWorld::RebuildDynamics() {
    _dynamicsDirty = false;
    // Joints hold their bodies: those on a body about to be rebuilt, or with new frames, go first
    // and come back last. The others stay as they are.
    for (JointProxy& j : _joints) {
        if (j.constraint != nullptr && (!j.alive || !j.framesKnown || _bodies[j.bodyA].rebuild ||
                                        (j.bodyB != NONE && _bodies[j.bodyB].rebuild))) {
            _dynamics->RemoveJoint(j.constraint);
            j.constraint = nullptr;
        }
    }
    // The solid colliders of the bodies to rebuild, in one pass over the colliders: body slot in
    // the high half, so that sorting groups them by body in collider order.
    _rebuildShapes.clear();
    for (uint32_t i = 0; i < _colliders.size(); ++i) {
        const ColliderProxy& p = _colliders[i];
        if (p.alive && p.body != NONE && !p.trigger && _bodies[p.body].rebuild) {
            _rebuildShapes.push_back((static_cast<uint64_t>(p.body) << 32) | i);
        }
    }
    std::sort(_rebuildShapes.begin(), _rebuildShapes.end());
    size_t nextShape = 0;
    bool listChanged = false;
    bool created = false;
    for (uint32_t slot = 0; slot < _bodies.size(); ++slot) {
        BodyProxy& b = _bodies[slot];
        if (!b.rebuild) {
            continue;
        }
        b.rebuild = false;
        listChanged = true;
        if (b.dynamic != nullptr) {
            _dynamics->RemoveBody(b.dynamic);
            b.dynamic = nullptr;
        }
        if (!b.alive || b.body->IsKinematic()) {
            continue;
        }
        RigidBody& rb = *b.body;
        detail::DynamicsWorld::BodyDesc desc;
        Vec3 scale;
        WorldPose(rb.GetTransform(), desc.position, desc.rotation, scale);
        const Quat inverse = glm::inverse(desc.rotation);
        _shapeScratch.clear();
        int group = 0;
        while (nextShape < _rebuildShapes.size() && (_rebuildShapes[nextShape] >> 32) < slot) {
            ++nextShape;
        }
        for (; nextShape < _rebuildShapes.size() && (_rebuildShapes[nextShape] >> 32) == slot; ++nextShape) {
            const ColliderProxy& p = _colliders[_rebuildShapes[nextShape] & 0xffffffffu];
            detail::WorldShape local = p.shape;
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
        b.dynamic = _dynamics->AddBody(desc, _shapeScratch);
        b.written = false;
        created = true;
    }
    if (listChanged) {
        _dynamicBodies.clear();
        for (uint32_t slot = 0; slot < _bodies.size(); ++slot) {
            if (_bodies[slot].dynamic != nullptr) {
                _dynamicBodies.push_back(slot);
            }
        }
        // Parents are written back before their children, so a child's world pose stays put; slots
        // break ties, which keeps the order a stable sort gives without its scratch buffer.
        std::sort(_dynamicBodies.begin(), _dynamicBodies.end(), [this](uint32_t a, uint32_t b) {
            return _bodies[a].depth != _bodies[b].depth ? _bodies[a].depth < _bodies[b].depth : a < b;
        });
    }
    // A joint can only be made when one of its bodies is new or the joint itself is.
    if (created) {
        for (JointProxy& j : _joints) {
            if (j.alive && j.constraint == nullptr) {
                CreateJoint(j);
            }
        }
    } else {
        for (size_t i = 0; i < _jointsToMake.size(); ++i) {
            JointProxy& j = _joints[_jointsToMake[i]];
            if (j.alive && j.constraint == nullptr) {
                CreateJoint(j);
            }
        }
    }
    _jointsToMake.clear();
}

void PhysicsWorld::CreateJoint(JointProxy& j) {
    Joint& joint = *j.joint;
    if (j.own.Get() == nullptr) {
        j.own = Handle<RigidBody>(joint.Owner().GetComponent<RigidBody>());
    }
    const RigidBody* own = j.own.Get();
    const RigidBody* other = joint.ConnectedBody();
    if (own == nullptr || own->_slot == NONE || _bodies[own->_slot].dynamic == nullptr) {
        return;
    }
    btRigidBody* a = _bodies[own->_slot].dynamic;
    btRigidBody* b = nullptr;
    if (other != nullptr) {
        if (other->_slot == NONE || _bodies[other->_slot].dynamic == nullptr) {
            return; // the tie holds only between dynamic bodies
        }
        b = _bodies[other->_slot].dynamic;
    }
    j.bodyA = own->_slot;
    j.bodyB = other != nullptr ? other->_slot : NONE;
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
            _dynamics->AddHingeJoint(a, b, j.pivotA, j.frameA, j.pivotB, j.frameB, hinge.UseLimits(),
                                     hinge.MinAngle() * DEG_TO_RAD, hinge.MaxAngle() * DEG_TO_RAD);
    } else {
        j.constraint = _dynamics->AddPointJoint(a, b, j.pivotA, b != nullptr ? j.pivotB : j.pivotA + Vec3(0));
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::StepPhysics(World& world, float fixedDeltaTime) {
    ApplyDeferredChanges();
    _locked = true;
    MoveKinematicBodies();
    PushTeleportedBodies();
    SyncColliders(true);
    StepDynamics(fixedDeltaTime);
    SyncColliders(false);
    RebuildGrid();
    FindPairs();
    DiffPairs();
    DispatchEvents();
    _locked = false;
    // Changes made by the callbacks land here, before anything else runs.
    ApplyDeferredChanges();
}

void PhysicsWorld::MoveKinematicBodies() {
    for (BodyProxy& b : _bodies) {
        if (!b.alive) {
            continue;
        }
        RigidBody& rb = *b.body;
        if (!rb._hasTargetPosition && !rb._hasTargetRotation) {
            continue;
        }
        Transform& t = rb.GetTransform();
        if (rb._hasTargetPosition && rb._hasTargetRotation) {
            t.SetPositionAndRotation(rb._targetPosition, rb._targetRotation);
        } else if (rb._hasTargetPosition) {
            t.SetPosition(rb._targetPosition);
        } else {
            t.SetRotation(rb._targetRotation);
        }
        rb._hasTargetPosition = false;
        rb._hasTargetRotation = false;
    }
}

void PhysicsWorld::PushTeleportedBodies() {
    // A dynamic body placed by game code since the last step starts from there.
    for (uint32_t slot : _dynamicBodies) {
        BodyProxy& b = _bodies[slot];
        if (ChainVersion(b.body->GetTransform()) > _syncedVersion) {
            Vec3 position, scale;
            Quat rotation;
            WorldPose(b.body->GetTransform(), position, rotation, scale);
            detail::DynamicsWorld::SetPose(b.dynamic, position, rotation);
        }
    }
}

void PhysicsWorld::SyncColliders(bool force) {
    const uint64_t latest = Transform::LatestVersion();
    if (!force && latest == _syncedVersion && !_shapesDirty) {
        return;
    }
    for (uint32_t slot = 0; slot < _colliders.size(); ++slot) {
        ColliderProxy& p = _colliders[slot];
        if (!p.alive) {
            continue;
        }
        const Collider& c = *p.collider;
        const auto layer = static_cast<uint32_t>(c.Owner().Layer());
        const bool trigger = c.IsTrigger();
        const bool flagsChanged = layer != p.layer || trigger != p.trigger;
        p.layer = layer;
        p.trigger = trigger;
        if (p.shapeDirty || flagsChanged || ChainVersion(c.GetTransform()) > _syncedVersion) {
            const bool wasShapeDirty = p.shapeDirty;
            PlaceCollider(slot);
            if (p.body == NONE && p.mirror != nullptr && !flagsChanged) {
                _dynamics->MoveStatic(p.mirror, p.shape); // a moving prop: it stays in the dynamics
            } else if (p.body == NONE) {
                RefreshMirror(slot);
            } else if (wasShapeDirty || flagsChanged) {
                MarkBodyRebuild(p.body);
            }
        }
    }
    _syncedVersion = latest;
    _shapesDirty = false;
}

void PhysicsWorld::PlaceCollider(uint32_t slot) {
    ColliderProxy& p = _colliders[slot];
    Vec3 position, scale;
    Quat rotation;
    WorldPose(p.collider->GetTransform(), position, rotation, scale);
    p.collider->PlaceShape(position, rotation, scale, p.shape);
    p.bounds = p.shape.Bounds();
    p.shapeDirty = false;
    int32_t lo[3];
    int32_t hi[3];
    _grid.CellRange(p.bounds, lo, hi);
    const int64_t cells = static_cast<int64_t>(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
    p.big = cells > _settings.maxCellsPerCollider;
    // The grid still holds its old place; until it is rebuilt, queries test it by itself.
    _gridDirty = true;
    if (!p.loose) {
        p.loose = true;
        _looseColliders.push_back(slot);
    }
}

void PhysicsWorld::StepDynamics(float dt) {
    if (_dynamicsDirty) {
        RebuildDynamics(); // a size or flag change found by the sync
    }
    if (_dynamicBodies.empty()) {
        return;
    }
    for (uint32_t slot : _dynamicBodies) {
        RigidBody& rb = *_bodies[slot].body;
        if (rb._acceleration != Vec3(0)) {
            rb._velocity += rb._acceleration * dt;
            rb._acceleration = Vec3(0);
            rb._velocityChanged = true;
        }
        if (rb._velocityChanged) {
            detail::DynamicsWorld::SetVelocity(_bodies[slot].dynamic, rb._velocity, rb._angularVelocity);
            rb._velocityChanged = false;
        }
    }
    _dynamics->Step(dt);
    for (uint32_t slot : _dynamicBodies) {
        BodyProxy& b = _bodies[slot];
        RigidBody& rb = *b.body;
        detail::DynamicsWorld::Velocity(b.dynamic, rb._velocity, rb._angularVelocity);
        // A sleeping body is written only when something above it moved since its last write (a
        // parent body written before carries it along): resting corpses cost no transform work.
        Transform& transform = rb.GetTransform();
        if (!detail::DynamicsWorld::IsAwake(b.dynamic) && b.written &&
            ChainVersion(transform) == b.writtenVersion) {
            continue;
        }
        Vec3 position;
        Quat rotation;
        detail::DynamicsWorld::Pose(b.dynamic, position, rotation);
        SetWorldPose(transform, position, rotation);
        b.written = true;
        b.writtenVersion = ChainVersion(transform);
    }
}

void PhysicsWorld::RebuildGrid() {
    if (!_gridDirty) {
        return;
    }
    _gridDirty = false;
    for (uint32_t slot : _looseColliders) {
        _colliders[slot].loose = false;
    }
    _looseColliders.clear();
    _grid.Clear();
    _bigColliders.clear();
    for (uint32_t slot = 0; slot < _colliders.size(); ++slot) {
        const ColliderProxy& p = _colliders[slot];
        if (!p.alive) {
            continue;
        }
        if (p.big) {
            _bigColliders.push_back(slot);
        } else {
            _grid.Insert(slot, p.body, p.layer, p.bounds);
        }
    }
}

void PhysicsWorld::FindPairs() {
    _newTriggerPairs.clear();
    _newContactPairs.clear();
    const auto& cells = _grid.Cells();
    const auto& entries = _grid.Entries();
    for (const detail::UniformGrid::Cell& cell : cells) {
        for (uint32_t e1 = cell.first; e1 != detail::UniformGrid::NONE; e1 = entries[e1].next) {
            const detail::UniformGrid::Entry& ea = entries[e1];
            // Layers that never meet (crowd members among themselves) cost one bit test.
            const uint32_t row = _layers.Row(static_cast<int>(ea.layer));
            for (uint32_t e2 = ea.next; e2 != detail::UniformGrid::NONE; e2 = entries[e2].next) {
                const detail::UniformGrid::Entry& eb = entries[e2];
                if (((row >> eb.layer) & 1u) == 0 || (ea.owner == NONE && eb.owner == NONE) ||
                    ea.owner == eb.owner || !ea.bounds.Overlaps(eb.bounds)) {
                    continue;
                }
                // A pair spanning several cells is tested in the cell holding the low corner of
                // the overlap of its bounds only.
                const Vec3 low = glm::max(ea.bounds.min, eb.bounds.min);
                if (_grid.CellCoord(low, 0) != cell.x || _grid.CellCoord(low, 1) != cell.y ||
                    _grid.CellCoord(low, 2) != cell.z) {
                    continue;
                }
                TestPair(ea.id, eb.id);
            }
        }
    }
    for (size_t i = 0; i < _bigColliders.size(); ++i) {
        const uint32_t big = _bigColliders[i];
        const ColliderProxy& pg = _colliders[big];
        for (uint32_t other = 0; other < _colliders.size(); ++other) {
            const ColliderProxy& po = _colliders[other];
            if (!po.alive || (po.big && other <= big) || (pg.body == NONE && po.body == NONE) ||
                !pg.bounds.Overlaps(po.bounds)) {
                continue;
            }
            TestPair(big, other);
        }
    }
    std::sort(_newTriggerPairs.begin(), _newTriggerPairs.end());
    std::sort(_newContactPairs.begin(), _newContactPairs.end());
}

void PhysicsWorld::TestPair(uint32_t a, uint32_t b) {
    const ColliderProxy& pa = _colliders[a];
    const ColliderProxy& pb = _colliders[b];
    if (pa.body == pb.body || !_layers.Collides(static_cast<int>(pa.layer), static_cast<int>(pb.layer)) ||
        !detail::ShapesOverlap(pa.shape, pb.shape)) {
        return;
    }
    (pa.trigger || pb.trigger ? _newTriggerPairs : _newContactPairs).push_back(PairKey(a, b));
}

void PhysicsWorld::DiffPairs() {
    _events.clear();
    const auto emit = [this](EventKind kind, uint64_t key) {
        const auto a = static_cast<uint32_t>(key >> 32);
        const auto b = static_cast<uint32_t>(key & 0xffffffffu);
        _events.push_back({kind, a, b, _colliders[a].generation, _colliders[b].generation});
    };
    // Both lists are sorted: one merge walk finds what began and what ended.
    size_t i = 0;
    size_t j = 0;
    while (i < _newTriggerPairs.size() || j < _triggerPairs.size()) {
        if (j == _triggerPairs.size() ||
            (i < _newTriggerPairs.size() && _newTriggerPairs[i] < _triggerPairs[j])) {
            emit(EventKind::TriggerEnter, _newTriggerPairs[i++]);
        } else if (i == _newTriggerPairs.size() || _triggerPairs[j] < _newTriggerPairs[i]) {
            emit(EventKind::TriggerExit, _triggerPairs[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    i = 0;
    j = 0;
    while (i < _newContactPairs.size()) {
        while (j < _contactPairs.size() && _contactPairs[j] < _newContactPairs[i]) {
            ++j;
        }
        if (j == _contactPairs.size() || _contactPairs[j] != _newContactPairs[i]) {
            emit(EventKind::ContactBegin, _newContactPairs[i]);
        }
        ++i;
    }
    _triggerPairs.swap(_newTriggerPairs);
    _contactPairs.swap(_newContactPairs);
}

bool PhysicsWorld::IsLive(uint32_t slot, uint32_t generation) const {
    const ColliderProxy& p = _colliders[slot];
    return p.alive && p.generation == generation && p.collider->IsActiveAndEnabled();
}

void PhysicsWorld::DispatchEvents() {
    for (size_t i = 0; i < _events.size(); ++i) {
        const Event e = _events[i];
        if (!IsLive(e.a, e.generationA) || !IsLive(e.b, e.generationB)) {
            continue;
        }
        Deliver(e.kind, e.a, e.b);
        // The first side's callbacks may have switched either collider off.
        if (IsLive(e.a, e.generationA) && IsLive(e.b, e.generationB)) {
            Deliver(e.kind, e.b, e.a);
        }
    }
}

void PhysicsWorld::Deliver(EventKind kind, uint32_t self, uint32_t other) {
    Collider& me = *_colliders[self].collider;
    Collider& them = *_colliders[other].collider;
    const uint32_t generation = _colliders[self].generation;
    SceneObject* targets[2] = {&me.Owner(), nullptr};
    if (const uint32_t body = _colliders[self].body; body != NONE && _bodies[body].alive) {
        SceneObject* bodyObject = &_bodies[body].body->Owner();
        if (bodyObject != targets[0]) {
            targets[1] = bodyObject;
        }
    }
    for (SceneObject* target : targets) {
        if (target == nullptr) {
            continue;
        }
        const auto& components = target->Components();
        for (size_t i = 0; i < components.size(); ++i) {
            // A callback may switch this collider or the other one off: stop at once.
            if (!IsLive(self, generation) || !them.IsActiveAndEnabled() || them._physics != this) {
                return;
            }
            Component& c = *components[i];
            if (!c.IsActiveAndEnabled() || !c.IsAlive()) {
                continue;
            }
            switch (kind) {
            case EventKind::TriggerEnter:
                c.OnTriggerEnter(them);
                break;
            case EventKind::TriggerExit:
                c.OnTriggerExit(them);
                break;
            case EventKind::ContactBegin:
                c.OnContactBegin(them);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

void PhysicsWorld::SyncTransforms() {
    if (!_locked) {
        ApplyDeferredChanges();
    }
    SyncColliders(false);
    RebuildGrid();
}

void PhysicsWorld::PrepareQuery() {
    if (!_locked) {
        ApplyDeferredChanges();
    }
    SyncColliders(false);
    // What moved since the grid was built is tested on its own, so a query between steps does not
    // rebuild the grid unless much has moved.
    if (_looseColliders.size() > LOOSE_LIMIT + ColliderCount() / 16) {
        RebuildGrid();
    }
    if (++_queryStamp == 0) {
        for (ColliderProxy& p : _colliders) {
            p.queryStamp = 0;
        }
        _queryStamp = 1;
    }
}

bool PhysicsWorld::QueryAccepts(const ColliderProxy& p, uint32_t layerMask, bool includeTriggers) const {
    return p.alive && ((layerMask >> p.layer) & 1u) != 0 && (includeTriggers || !p.trigger) &&
           p.queryStamp != _queryStamp;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, bool includeTriggers) {
    const float length = glm::length(direction);
    if (length < 1e-9f || !(maxDistance >= 0)) {
        return false;
    }
    const Vec3 dir = direction / length;
    PrepareQuery();
    float best = maxDistance;
    uint32_t bestSlot = NONE;
    Vec3 bestNormal{0};
    const auto test = [&](uint32_t slot) {
        ColliderProxy& p = _colliders[slot];
        if (!QueryAccepts(p, layerMask, includeTriggers)) {
            return;
        }
        p.queryStamp = _queryStamp;
        float t = 0;
        Vec3 normal;
        if (detail::RayHitsShape(p.shape, origin, dir, best, t, normal) && (bestSlot == NONE || t < best)) {
            best = t;
            bestSlot = slot;
            bestNormal = normal;
        }
    };
    // Loose colliders first: their stale grid entries are then skipped as already tested.
    for (size_t i = 0; i < _looseColliders.size(); ++i) {
        test(_looseColliders[i]);
    }
    for (uint32_t slot : _bigColliders) {
        test(slot);
    }
    if (!_grid.Empty()) {
        // Clip the ray to the bounds of the grid's contents, then walk its cells in order.
        const detail::Aabb& bounds = _grid.ContentBounds();
        float t0 = 0;
        float t1 = best;
        bool inside = true;
        for (int i = 0; i < 3 && inside; ++i) {
            if (std::abs(dir[i]) < 1e-12f) {
                inside = origin[i] >= bounds.min[i] && origin[i] <= bounds.max[i];
                continue;
            }
            float a = (bounds.min[i] - origin[i]) / dir[i];
            float b = (bounds.max[i] - origin[i]) / dir[i];
            if (a > b) {
                std::swap(a, b);
            }
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            inside = t0 <= t1;
        }
        if (inside) {
            const Vec3 start = origin + dir * t0;
            int32_t c[3];
            int32_t step[3];
            float next[3];
            float delta[3];
            for (int i = 0; i < 3; ++i) {
                c[i] = _grid.CellCoord(start, i);
                const float cell = _grid.CellExtent(i);
                if (dir[i] > 0) {
                    step[i] = 1;
                    next[i] = t0 + ((static_cast<float>(c[i]) + 1) * cell - start[i]) / dir[i];
                    delta[i] = cell / dir[i];
                } else if (dir[i] < 0) {
                    step[i] = -1;
                    next[i] = t0 + (static_cast<float>(c[i]) * cell - start[i]) / dir[i];
                    delta[i] = -cell / dir[i];
                } else {
                    step[i] = 0;
                    next[i] = INFINITY;
                    delta[i] = INFINITY;
                }
            }
            float cellEnter = t0;
            const auto& entries = _grid.Entries();
            while (cellEnter <= std::min(best, t1)) {
                const uint32_t index = _grid.Find(c[0], c[1], c[2]);
                if (index != detail::UniformGrid::NONE) {
                    for (uint32_t e = _grid.Cells()[index].first; e != detail::UniformGrid::NONE;
                         e = entries[e].next) {
                        test(entries[e].id);
                    }
                }
                const int axis =
                    next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
                cellEnter = next[axis];
                next[axis] += delta[axis];
                c[axis] += step[axis];
            }
        }
    }
    if (bestSlot == NONE) {
        return false;
    }
    hit.collider = _colliders[bestSlot].collider;
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    return true;
}

template <typename Test> bool PhysicsWorld::VisitSphereCandidates(const detail::Aabb& bounds, Test&& test) {
    // Loose colliders first: their stale grid entries are then skipped as already tested.
    for (size_t i = 0; i < _looseColliders.size(); ++i) {
        if (test(_looseColliders[i])) {
            return true;
        }
    }
    for (size_t i = 0; i < _bigColliders.size(); ++i) {
        if (test(_bigColliders[i])) {
            return true;
        }
    }
    int32_t lo[3];
    int32_t hi[3];
    _grid.CellRange(bounds, lo, hi);
    const auto& entries = _grid.Entries();
    for (int32_t x = lo[0]; x <= hi[0]; ++x) {
        for (int32_t y = lo[1]; y <= hi[1]; ++y) {
            for (int32_t z = lo[2]; z <= hi[2]; ++z) {
                const uint32_t index = _grid.Find(x, y, z);
                if (index == detail::UniformGrid::NONE) {
                    continue;
                }
                for (uint32_t e = _grid.Cells()[index].first; e != detail::UniformGrid::NONE;
                     e = entries[e].next) {
                    if (test(entries[e].id)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                   std::vector<Collider*>& out, bool includeTriggers) {
    out.clear();
    PrepareQuery();
    detail::WorldShape sphere;
    sphere.kind = ShapeKind::Sphere;
    sphere.center = center;
    sphere.radius = radius;
    const detail::Aabb bounds = sphere.Bounds();
    VisitSphereCandidates(bounds, [&](uint32_t slot) {
        ColliderProxy& p = _colliders[slot];
        if (!QueryAccepts(p, layerMask, includeTriggers)) {
            return false;
        }
        p.queryStamp = _queryStamp;
        if (p.bounds.Overlaps(bounds) && detail::ShapesOverlap(p.shape, sphere)) {
            out.push_back(p.collider);
        }
        return false;
    });
    return out.size();
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, bool includeTriggers) {
    PrepareQuery();
    detail::WorldShape sphere;
    sphere.kind = ShapeKind::Sphere;
    sphere.center = center;
    sphere.radius = radius;
    const detail::Aabb bounds = sphere.Bounds();
    return VisitSphereCandidates(bounds, [&](uint32_t slot) {
        ColliderProxy& p = _colliders[slot];
        if (!QueryAccepts(p, layerMask, includeTriggers)) {
            return false;
        }
        p.queryStamp = _queryStamp;
        return p.bounds.Overlaps(bounds) && detail::ShapesOverlap(p.shape, sphere);
    });
}

} // namespace crowdrig

/*
 * Runs one physics world as a fixed sequence over proxies kept in slots: structural changes are
 * applied, moved colliders are placed in the grid, Bullet steps, and the events found go out to
 * components. Added components are registered at once or queued, depending on `_locked`, which is
 * set from early in a step until its callbacks are over. Placement is lazy: dirty flags and
 * version numbers decide which colliders are touched, so a step can leave quiet layers stale and a
 * query brings up to date just the layers it asks for. Raycast, OverlapSphere and CheckSphere all
 * go through PrepareQuery first.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/CollisionQueries.h"
#include "engine/physics/detail/ContactFinder.h"
#include "engine/physics/detail/DynamicsBridge.h"
#include "engine/physics/detail/ProxyRegistry.h"
#include "engine/physics/detail/TransformChain.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <stdexcept>

namespace crowdrig {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::JointProxy;
using detail::NO_SLOT;

namespace {

/// A world is made once, by code: settings it cannot run on are a programming fault.
PhysicsSettings Checked(const PhysicsSettings& settings) {
    if (const std::vector<std::string> problems = settings.Problems(); !problems.empty()) {
        throw std::invalid_argument(JoinProblems(problems));
    }
    return settings;
}

} // namespace

// The settings are checked before anything is built, so bad ones throw with no part of the world
// made. The contact finder and the bridge take references to the registry, layers and settings, so
// those members must stay declared ahead of them: that makes them first and destroys them last.
PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : _settings(Checked(settings)), _registry(std::make_unique<detail::ProxyRegistry>()),
      _contacts(std::make_unique<detail::ContactFinder>(*_registry, _layers, _settings)),
      _dynamics(std::make_unique<detail::DynamicsBridge>(*_registry, _layers, _settings)),
      _queries(std::make_unique<detail::CollisionQueries>(*_registry, *_contacts)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (a test's teardown order) must not call back into it.
    for (ColliderProxy& p : _registry->Colliders()) {
        if (p.collider != nullptr) {
            p.collider->_physics = nullptr;
            p.collider->_proxy = NO_SLOT;
        }
    }
    for (BodyProxy& b : _registry->Bodies()) {
        if (b.body != nullptr) {
            b.body->_physics = nullptr;
            b.body->_slot = NO_SLOT;
        }
    }
    for (JointProxy& j : _registry->Joints()) {
        if (j.joint != nullptr) {
            j.joint->_physics = nullptr;
            j.joint->_slot = NO_SLOT;
        }
    }
    // Queued components already point at this world though they have no slot yet, so the registry
    // loops above do not reach them.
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

size_t PhysicsWorld::ColliderCount() const {
    return _registry->ColliderCount();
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
    // The body is resolved first, so the new proxy is bound from the start; a collider with no
    // body gets NO_SLOT.
    const uint32_t slot = _registry->AddCollider(collider, _registry->ResolveBody(collider));
    collider._proxy = slot;
    _layerSlotsDirty = true;
    // Room is made here, when colliders come, rather than later while the slots of leaving bodies
    // are being freed.
    _rebindColliders.reserve(_registry->Colliders().capacity());
    _contacts->KeepRoomFor(_registry->ColliderCount());
    // Placed before its mirror is refreshed, because the static solid is made where the collider
    // was placed.
    _contacts->Place(slot);
    _dynamics->RefreshMirror(slot);
    _dynamics->MarkRebuild(_registry->Colliders()[slot].body);
}

// Handles a collider in either state: one still queued just leaves the queue, as it has no proxy,
// and a registered one is silenced now. Its slot is only marked dead here and is freed by
// ApplyDeferredChanges.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    const auto pending = std::find(_pendingColliders.begin(), _pendingColliders.end(), &collider);
    if (pending != _pendingColliders.end()) {
        _pendingColliders.erase(pending);
    }
    collider._physics = nullptr;
    if (collider._proxy == NO_SLOT) {
        return;
    }
    // The body is read from the proxy while the collider is still bound to it; it has to be
    // rebuilt without this shape.
    _dynamics->MarkRebuild(_registry->Colliders()[collider._proxy].body);
    _contacts->Remove(collider._proxy);
    _registry->KillCollider(collider._proxy);
    collider._proxy = NO_SLOT;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    // A queued collider has nothing to mark: its shape is read when it is registered.
    if (collider._proxy == NO_SLOT) {
        return;
    }
    ColliderProxy& p = _registry->Colliders()[collider._proxy];
    // The proxy's flag says which collider to place again; the world's flag makes the next sync
    // look for it even if no transform has moved.
    p.shapeDirty = true;
    _shapesDirty = true;
    _dynamics->MarkRebuild(p.body);
}

RigidBody* PhysicsWorld::BodyOf(const Collider& collider) const {
    if (collider._proxy == NO_SLOT) {
        return nullptr;
    }
    uint32_t body = _registry->Colliders()[collider._proxy].body;
    if (body != NO_SLOT && !_registry->Bodies()[body].alive) {
        body = _registry->ResolveBody(collider); // its body left; the rebind waits for the next apply
    }
    return body != NO_SLOT ? _registry->Bodies()[body].body : nullptr;
}

void PhysicsWorld::AddBody(RigidBody& body) {
    // Set even when the body is only queued, so that disabling it before the step ends still
    // reaches RemoveBody and takes it out of the queue.
    body._physics = this;
    if (_locked) {
        _pendingBodies.push_back(&body);
        return;
    }
    RegisterBody(body);
}

void PhysicsWorld::RegisterBody(RigidBody& body) {
    const uint32_t slot = _registry->AddBody(body, detail::Depth(body.GetTransform()));
    body._slot = slot;
    _dynamics->MarkRebuild(slot);
    // Colliders registered earlier on this object or below it may now belong to this body, so each
    // resolves its body again.
    RebindSubtree(body.Owner());
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    const auto pending = std::find(_pendingBodies.begin(), _pendingBodies.end(), &body);
    if (pending != _pendingBodies.end()) {
        _pendingBodies.erase(pending);
    }
    body._physics = nullptr;
    if (body._slot == NO_SLOT) {
        return;
    }
    _registry->KillBody(body._slot);
    _dynamics->MarkRebuild(body._slot);
    body._slot = NO_SLOT;
}

void PhysicsWorld::BodyChanged(RigidBody& body) {
    if (body._slot != NO_SLOT) {
        _dynamics->MarkRebuild(body._slot);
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

// Unlike colliders and bodies, a joint does not wait as a dead slot when it leaves: RemoveJoint
// tells the bridge and frees the slot in the same call.
void PhysicsWorld::RegisterJoint(Joint& joint) {
    const uint32_t slot = _registry->AddJoint(joint);
    joint._slot = slot;
    _dynamics->JointChanged(slot);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    const auto pending = std::find(_pendingJoints.begin(), _pendingJoints.end(), &joint);
    if (pending != _pendingJoints.end()) {
        _pendingJoints.erase(pending);
    }
    joint._physics = nullptr;
    if (joint._slot == NO_SLOT) {
        return;
    }
    // The bridge gets the proxy itself, so this has to come before the slot is freed.
    _dynamics->JointRemoved(_registry->Joints()[joint._slot]);
    _registry->FreeJoint(joint._slot);
    joint._slot = NO_SLOT;
}

void PhysicsWorld::JointChanged(Joint& joint) {
    if (joint._slot != NO_SLOT) {
        _dynamics->JointChanged(joint._slot);
    }
}

void PhysicsWorld::ReserveDynamics(int bodies, int joints) {
    _dynamics->Reserve(bodies, joints);
}

// ---------------------------------------------------------------------------------------------
// Structure

void PhysicsWorld::ApplyDeferredChanges() {
    assert(!_locked && "structural changes wait until the step and its callbacks are over");
    if (_pendingBodies.empty() && _pendingColliders.empty() && _pendingJoints.empty() &&
        !_registry->HasDeadSlots() && _rebindColliders.empty() && !_dynamics->IsDirty()) {
        return; // every step and query comes here: most of the time nothing has changed
    }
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
    // Pairs and mirrors are dropped while the dead slots still name the leaving objects. Once
    // freed, a slot can be given to a new object, and old entries would then point at the wrong
    // one.
    _dynamics->DropPairsOfLeavingObjects();
    if (_registry->HasDeadSlots()) {
        _contacts->ForgetPairsOfDeadSlots();
        _dynamics->RemoveMirrorsOfDeadSlots();
        // Fills the list with colliders that have to find another body because theirs has left;
        // the loop below handles them.
        _registry->FreeDeadSlots(_rebindColliders);
        // The slot lists still hold the freed numbers until ListSlots runs again.
        _layerSlotsDirty = true;
    }
    for (size_t i = 0; i < _rebindColliders.size(); ++i) {
        RebindCollider(_rebindColliders[i]);
    }
    _rebindColliders.clear();
    if (_dynamics->IsDirty()) {
        PlaceCollidersOfRebuiltBodies();
        _dynamics->Rebuild();
    }
}

void PhysicsWorld::PlaceCollidersOfRebuiltBodies() {
    const std::vector<ColliderProxy>& colliders = _registry->Colliders();
    const std::vector<BodyProxy>& bodies = _registry->Bodies();
    for (uint32_t slot = 0; slot < colliders.size(); ++slot) {
        const ColliderProxy& p = colliders[slot];
        if (p.alive && p.body != NO_SLOT && bodies[p.body].rebuild) {
            SyncCollider(slot, false);
        }
    }
}

void PhysicsWorld::RebindSubtree(SceneObject& object) {
    for (const auto& component : object.Components()) {
        // A collider still in the queue has no proxy and is passed over: it resolves its body when
        // it is registered, which comes after the bodies.
        if (auto* collider = dynamic_cast<Collider*>(component.get());
            collider != nullptr && collider->_proxy != NO_SLOT && collider->_physics == this) {
            RebindCollider(collider->_proxy);
        }
    }
    // The walk does not stop at a child with a body of its own: a collider whose resolved body is
    // unchanged returns early from RebindCollider.
    for (SceneObject* child : object.Children()) {
        RebindSubtree(*child);
    }
}

void PhysicsWorld::RebindCollider(uint32_t slot) {
    ColliderProxy& p = _registry->Colliders()[slot];
    // A listed slot may belong to a collider that was itself removed.
    if (!p.alive) {
        return;
    }
    const uint32_t body = _registry->ResolveBody(*p.collider);
    if (body == p.body) {
        return;
    }
    // Both bodies are rebuilt: the old one loses this shape and the new one gains it. Either may
    // be NO_SLOT, when the collider had no body or has none now.
    _dynamics->MarkRebuild(p.body);
    _registry->BindCollider(slot, body);
    _dynamics->MarkRebuild(body);
    _contacts->Place(slot); // its grid entries name the body, and its solid is made where it is
    _dynamics->RefreshMirror(slot);
    _layerSlotsDirty = true; // it may have gained or lost its static solid
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::StepPhysics(World& world, float fixedDeltaTime) {
    (void)world;
    ApplyDeferredChanges();
    // From here until the callbacks are done, added components go to the queues and queries skip
    // structural changes, so slots and proxy storage hold still while events are delivered.
    _locked = true;
    MoveKinematicBodies();
    // Runs after the kinematic targets are written to the transforms, so that those moves also
    // count as newer than the version recorded after the last dynamics step.
    _dynamics->PushTeleportedBodies(_dynamicsWrittenVersion);
    SyncSolids();
    _dynamics->Step(fixedDeltaTime);
    _dynamicsWrittenVersion = Transform::LatestVersion();
    // One pass after the dynamics places what the game moved before the step and what Bullet
    // moved in it; the quiet layers wait for a query that asks for them.
    SyncColliders(_layers.QuietLayers());
    _contacts->FindEvents();
    DispatchEvents();
    _locked = false;
    // Changes made by the callbacks land here, before anything else runs.
    ApplyDeferredChanges();
}

void PhysicsWorld::MoveKinematicBodies() {
    for (BodyProxy& b : _registry->Bodies()) {
        if (!b.alive) {
            continue;
        }
        RigidBody& rb = *b.body;
        if (!rb._hasTargetPosition && !rb._hasTargetRotation) {
            continue;
        }
        Transform& t = rb.GetTransform();
        // With both targets set, the transform is written once instead of twice.
        if (rb._hasTargetPosition && rb._hasTargetRotation) {
            t.SetPositionAndRotation(rb._targetPosition, rb._targetRotation);
        } else if (rb._hasTargetPosition) {
            t.SetPosition(rb._targetPosition);
        } else {
            t.SetRotation(rb._targetRotation);
        }
        // A target lasts for one step: a body that should keep moving needs a new one before each
        // step.
        rb._hasTargetPosition = false;
        rb._hasTargetRotation = false;
    }
}

void PhysicsWorld::SyncSolids() {
    // The cheap path below knows only colliders that already have a static solid, so it cannot
    // notice a changed shape, or a layer change on any other collider. Either one calls for the
    // full pass.
    if (_shapesDirty || SceneObject::LayerChanges() != _seenLayerChanges) {
        // A flag or shape change may rebuild a body before this step, from all its colliders.
        SyncColliders(_layers.QuietLayers());
        if (_dynamics->IsDirty()) {
            PlaceCollidersOfRebuiltBodies();
        }
        return;
    }
    if (_layerSlotsDirty) {
        ListSlots(); // colliders came or went: each was placed when it came
    }
    const std::vector<ColliderProxy>& colliders = _registry->Colliders();
    for (size_t i = 0; i < _solidSlots.size(); ++i) {
        if (const uint32_t slot = _solidSlots[i]; colliders[slot].alive) {
            SyncCollider(slot, false);
        }
    }
}

void PhysicsWorld::SyncColliders(uint32_t skipLayers) {
    // Both counters are read before any placing, and these values are what gets stored, so a
    // change made later still shows as newer at the next sync.
    const uint64_t latest = Transform::LatestVersion();
    const uint64_t layerChanges = SceneObject::LayerChanges();
    const bool layersChanged = layerChanges != _seenLayerChanges;
    // A layer change is found by reading every collider's layer: none is skipped then. A changed
    // shape is placed on any layer, as the dynamics may rebuild its body from it.
    const uint32_t wanted = layersChanged ? UINT32_MAX : ~skipLayers;
    bool synced = !layersChanged && !_shapesDirty;
    // Visits the set bits from the lowest up, as `mask & (mask - 1)` clears the lowest one: 0b1010
    // gives layer 1, then layer 3. One layer behind the latest version is enough to need the pass.
    for (uint32_t mask = wanted; synced && mask != 0; mask &= mask - 1) {
        synced = _layerSyncedVersion[std::countr_zero(mask)] == latest;
    }
    if (!synced) {
        std::vector<ColliderProxy>& colliders = _registry->Colliders();
        for (uint32_t slot = 0; slot < colliders.size(); ++slot) {
            const ColliderProxy& p = colliders[slot];
            if (p.alive && (((wanted >> p.layer) & 1u) != 0 || p.shapeDirty)) {
                SyncCollider(slot, layersChanged);
            }
        }
        // Skipped layers keep their old version, which is how a later query knows they are stale.
        for (uint32_t mask = wanted; mask != 0; mask &= mask - 1) {
            _layerSyncedVersion[std::countr_zero(mask)] = latest;
        }
        _seenLayerChanges = layerChanges;
        _shapesDirty = false;
    }
    if (_layerSlotsDirty) {
        ListSlots();
    }
}

void PhysicsWorld::ListSlots() {
    // One flat list sorted by layer (a counting sort), with room for every slot: no allocation
    // when colliders come and go.
    const std::vector<ColliderProxy>& colliders = _registry->Colliders();
    _layerStart.fill(0);
    for (const ColliderProxy& p : colliders) {
        if (p.alive) {
            // Counting one place up makes the running sum give start positions. With slots 0, 1
            // and 2 on layers 0, 2 and 0, the counts become starts 0, 2, 2, 3: layer 0 owns
            // entries 0 and 1, layer 1 none, layer 2 entry 2, and the list reads 0, 2, 1.
            ++_layerStart[p.layer + 1];
        }
    }
    for (size_t layer = 1; layer < _layerStart.size(); ++layer) {
        _layerStart[layer] += _layerStart[layer - 1];
    }
    _slotsByLayer.reserve(colliders.capacity());
    _slotsByLayer.resize(_layerStart.back());
    _solidSlots.reserve(colliders.capacity());
    _solidSlots.clear();
    std::array<uint32_t, 32> next{};
    // The starts are copied to serve as write positions, since placing the slots advances them and
    // `_layerStart` must keep the real starts.
    std::copy(_layerStart.begin(), _layerStart.end() - 1, next.begin());
    for (uint32_t slot = 0; slot < colliders.size(); ++slot) {
        if (colliders[slot].alive) {
            _slotsByLayer[next[colliders[slot].layer]++] = slot;
            if (colliders[slot].mirror != nullptr) {
                _solidSlots.push_back(slot);
            }
        }
    }
    _layerSlotsDirty = false;
}

void PhysicsWorld::SyncLayers(uint32_t layerMask) {
    // A query between steps only needs its own layers placed: the crowd's ground probes then cost
    // the few ground colliders, not every collider that moved since the last probe.
    if (_shapesDirty || SceneObject::LayerChanges() != _seenLayerChanges) {
        // Quiet layers are still skipped unless the query asks for them: with quiet layers 0b0110
        // and a query on 0b0010, only 0b0100 is left out. When a layer has changed, SyncColliders
        // ignores the skip mask.
        SyncColliders(_layers.QuietLayers() & ~layerMask);
        return;
    }
    if (_layerSlotsDirty) {
        ListSlots();
    }
    const uint64_t latest = Transform::LatestVersion();
    const std::vector<ColliderProxy>& colliders = _registry->Colliders();
    for (uint32_t mask = layerMask; mask != 0; mask &= mask - 1) {
        const auto layer = static_cast<uint32_t>(std::countr_zero(mask));
        // No transform has changed since this layer was last placed, so its colliders need not
        // even be looked at.
        if (_layerSyncedVersion[layer] == latest) {
            continue;
        }
        for (uint32_t i = _layerStart[layer]; i < _layerStart[layer + 1]; ++i) {
            // A collider removed since the list was made stays in it until its slot is freed, so
            // dead ones are passed over.
            if (const uint32_t slot = _slotsByLayer[i]; colliders[slot].alive) {
                SyncCollider(slot, false);
            }
        }
        _layerSyncedVersion[layer] = latest;
    }
}

void PhysicsWorld::SyncCollider(uint32_t slot, bool layersChanged) {
    ColliderProxy& p = _registry->Colliders()[slot];
    const Collider& c = *p.collider;
    // A trigger switch marks the shape changed, and layer changes are counted: without either, the
    // flags are as they were.
    bool flagsChanged = false;
    if (layersChanged || p.shapeDirty) {
        const auto layer = static_cast<uint32_t>(c.Owner().Layer());
        const bool trigger = c.IsTrigger();
        flagsChanged = layer != p.layer || trigger != p.trigger;
        // The runs in `_slotsByLayer` go by the proxy's layer, so a collider that switched layers
        // makes them wrong.
        if (layer != p.layer) {
            _layerSlotsDirty = true;
        }
        p.layer = layer;
        p.trigger = trigger;
    }
    if (p.shapeDirty || flagsChanged || detail::ChainVersion(c.GetTransform()) > p.placedVersion) {
        // Kept from before Place, because the choice below depends on whether the shape was dirty
        // on entry.
        const bool wasShapeDirty = p.shapeDirty;
        _contacts->Place(slot);
        if (p.body == NO_SLOT && p.mirror != nullptr && !flagsChanged) {
            _dynamics->MoveMirror(slot);
        } else if (p.body == NO_SLOT) {
            _dynamics->RefreshMirror(slot);
            // A collider on a body that merely moved reaches neither this branch nor the next: it
            // gets a new place in the grid, but its body is not rebuilt.
            _layerSlotsDirty = true; // its static solid may have come or gone
        } else if (wasShapeDirty || flagsChanged) {
            _dynamics->MarkRebuild(p.body);
        }
    }
}

void PhysicsWorld::DispatchEvents() {
    const std::vector<detail::ContactFinder::Event>& events = _contacts->Events();
    for (size_t i = 0; i < events.size(); ++i) {
        const detail::ContactFinder::Event e = events[i];
        // The generations tell whether a slot still holds the collider the event was found for: an
        // earlier callback may have removed it, and the event is then dropped for both sides.
        if (!_registry->IsLive(e.a, e.generationA) || !_registry->IsLive(e.b, e.generationB)) {
            continue;
        }
        Deliver(e.kind, e.a, e.b);
        // The first side's callbacks may have switched either collider off.
        if (_registry->IsLive(e.a, e.generationA) && _registry->IsLive(e.b, e.generationB)) {
            Deliver(e.kind, e.b, e.a);
        }
    }
}

void PhysicsWorld::Deliver(detail::ContactEventKind kind, uint32_t self, uint32_t other) {
    using Kind = detail::ContactEventKind;
    // This reference stays valid through the callbacks, since colliders added while the world is
    // locked are queued and the proxy list does not grow.
    const std::vector<ColliderProxy>& colliders = _registry->Colliders();
    Collider& me = *colliders[self].collider;
    Collider& them = *colliders[other].collider;
    const uint32_t generation = colliders[self].generation;
    SceneObject* targets[2] = {&me.Owner(), nullptr};
    if (const uint32_t body = colliders[self].body; body != NO_SLOT && _registry->Bodies()[body].alive) {
        SceneObject* bodyObject = &_registry->Bodies()[body].body->Owner();
        // When the collider sits on the body's own object, that object is listed once, so its
        // components do not hear the same event twice.
        if (bodyObject != targets[0]) {
            targets[1] = bodyObject;
        }
    }
    for (SceneObject* target : targets) {
        if (target == nullptr) {
            continue;
        }
        const auto& components = target->Components();
        // Goes by index and reads the size each time, as a callback may add or remove components
        // on this object.
        for (size_t i = 0; i < components.size(); ++i) {
            // A callback may switch this collider or the other one off: stop at once.
            if (!_registry->IsLive(self, generation) || !them.IsActiveAndEnabled() || them._physics != this) {
                return;
            }
            Component& c = *components[i];
            if (!c.IsActiveAndEnabled() || !c.IsAlive()) {
                continue;
            }
            switch (kind) {
            case Kind::TriggerEnter:
                c.OnTriggerEnter(them);
                break;
            case Kind::TriggerExit:
                c.OnTriggerExit(them);
                break;
            case Kind::ContactBegin:
                c.OnContactBegin(them);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

void PhysicsWorld::SyncTransforms() {
    // Inside a callback the structural changes have to wait, but colliders already registered are
    // still placed.
    if (!_locked) {
        ApplyDeferredChanges();
    }
    SyncColliders();
}

bool PhysicsWorld::PrepareQuery(uint32_t layerMask) {
    if (!_locked) {
        ApplyDeferredChanges();
    }
    SyncLayers(layerMask);
    // Syncing can make the lists stale again, for instance when a static collider without a solid
    // has moved, and the check below reads `_layerStart`.
    if (_layerSlotsDirty) {
        ListSlots();
    }
    // A probe on layers that hold nothing (a stage without ground) costs no walk of the grid.
    for (uint32_t mask = layerMask; mask != 0; mask &= mask - 1) {
        const auto layer = static_cast<uint32_t>(std::countr_zero(mask));
        // Equal starts mean an empty run. A mask of 0 also ends in false.
        if (_layerStart[layer + 1] > _layerStart[layer]) {
            return true;
        }
    }
    return false;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, bool includeTriggers) {
    // When no asked layer holds a collider, `hit` is left as the caller passed it.
    return PrepareQuery(layerMask) &&
           _queries->Raycast(origin, direction, maxDistance, layerMask, hit, includeTriggers);
}

size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                   std::vector<Collider*>& out, bool includeTriggers) {
    if (!PrepareQuery(layerMask)) {
        // Cleared here too, so that a caller reusing the vector does not see the results of an
        // earlier query.
        out.clear();
        return 0;
    }
    return _queries->OverlapSphere(center, radius, layerMask, out, includeTriggers);
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, bool includeTriggers) {
    return PrepareQuery(layerMask) && _queries->CheckSphere(center, radius, layerMask, includeTriggers);
}

} // namespace crowdrig

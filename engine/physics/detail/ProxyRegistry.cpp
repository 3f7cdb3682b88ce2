#include "engine/physics/detail/ProxyRegistry.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"

#include <cassert>

namespace crowdrig::detail {

namespace {

/// A free slot of a proxy table, or a new one at its end. The lists of free and dead slots get
/// room for every slot as the table grows, so removals in play allocate nothing.
template <class Proxy>
uint32_t TakeSlot(std::vector<Proxy>& proxies, std::vector<uint32_t>& freeSlots,
                  std::vector<uint32_t>& deadSlots) {
    if (freeSlots.empty()) {
        proxies.emplace_back();
        freeSlots.reserve(proxies.capacity());
        deadSlots.reserve(proxies.capacity());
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

} // namespace

uint32_t ProxyRegistry::AddCollider(Collider& collider, uint32_t body) {
    const uint32_t slot = TakeSlot(_colliders, _freeColliders, _deadColliders);
    ColliderProxy& p = _colliders[slot];
    ResetKeepingGeneration(p);
    p.collider = &collider;
    p.alive = true;
    p.trigger = collider.IsTrigger();
    p.layer = static_cast<uint32_t>(collider.Owner().Layer());
    BindCollider(slot, body);
    return slot;
}

void ProxyRegistry::KillCollider(uint32_t slot) {
    ColliderProxy& p = _colliders[slot];
    if (p.body != NO_SLOT) {
        --_bodies[p.body].colliders; // its body stays named: the removal marks that body's rebuild
    }
    p.alive = false;
    p.collider = nullptr; // it may be destroyed before the slot is freed
    _deadColliders.push_back(slot);
}

void ProxyRegistry::BindCollider(uint32_t slot, uint32_t body) {
    ColliderProxy& p = _colliders[slot];
    if (p.body != NO_SLOT) {
        assert(_bodies[p.body].colliders > 0);
        --_bodies[p.body].colliders;
    }
    p.body = body;
    if (body != NO_SLOT) {
        ++_bodies[body].colliders;
    }
}

uint32_t ProxyRegistry::AddBody(RigidBody& body, int depth) {
    const uint32_t slot = TakeSlot(_bodies, _freeBodies, _deadBodies);
    BodyProxy& b = _bodies[slot];
    ResetKeepingGeneration(b);
    b.body = &body;
    b.alive = true;
    b.depth = depth;
    return slot;
}

void ProxyRegistry::KillBody(uint32_t slot) {
    BodyProxy& b = _bodies[slot];
    b.alive = false;
    b.body = nullptr;
    _deadBodies.push_back(slot);
}

uint32_t ProxyRegistry::AddJoint(Joint& joint) {
    const uint32_t slot = TakeSlot(_joints, _freeJoints, _freeJoints);
    _joints[slot] = JointProxy{};
    _joints[slot].joint = &joint;
    _joints[slot].own = Handle<RigidBody>(joint.Owner().GetComponent<RigidBody>());
    _joints[slot].alive = true;
    return slot;
}

void ProxyRegistry::FreeJoint(uint32_t slot) {
    JointProxy& j = _joints[slot];
    j.alive = false;
    j.joint = nullptr;
    _freeJoints.push_back(slot);
}

void ProxyRegistry::FreeDeadSlots(std::vector<uint32_t>& orphans) {
    for (uint32_t slot : _deadColliders) {
        ++_colliders[slot].generation;
        _freeColliders.push_back(slot);
    }
    _deadColliders.clear();
    if (_deadBodies.empty()) {
        return;
    }
    bool bound = false;
    for (uint32_t slot : _deadBodies) {
        bound = bound || _bodies[slot].colliders != 0;
        ++_bodies[slot].generation;
        _freeBodies.push_back(slot);
    }
    _deadBodies.clear();
    if (!bound) {
        return; // a figure going with its colliders (a fallen member) leaves no collider behind
    }
    // Colliders of a gone body fall back to the next body up, or become static.
    for (uint32_t i = 0; i < _colliders.size(); ++i) {
        const ColliderProxy& p = _colliders[i];
        if (p.alive && p.body != NO_SLOT && !_bodies[p.body].alive) {
            orphans.push_back(i);
        }
    }
}

uint32_t ProxyRegistry::ResolveBody(const Collider& collider) const {
    for (const SceneObject* o = &collider.Owner(); o != nullptr; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            const auto* body = dynamic_cast<const RigidBody*>(component.get());
            if (body != nullptr && body->_slot != NO_SLOT && _bodies[body->_slot].alive) {
                return body->_slot;
            }
        }
    }
    return NO_SLOT;
}

bool ProxyRegistry::IsLive(uint32_t slot, uint32_t generation) const {
    const ColliderProxy& p = _colliders[slot];
    return p.alive && p.generation == generation && p.collider->IsActiveAndEnabled();
}

} // namespace crowdrig::detail

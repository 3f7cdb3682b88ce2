#pragma once
#include "engine/physics/detail/Proxies.h"

#include <vector>

namespace crowdrig {

class SceneObject;

namespace detail {

/// The colliders, bodies and joints of one physics world, each in a slot of its table. A removed
/// collider or body goes silent at once but keeps its slot until FreeDeadSlots, so that pairs and
/// events naming it can still tell it is gone; a freed slot's generation moves on.
class ProxyRegistry final {
public:
    /// A slot for the collider, bound to `body` (a body slot or NO_SLOT).
    uint32_t AddCollider(Collider& collider, uint32_t body);
    void KillCollider(uint32_t slot);
    /// Binds a live collider to another body (a body slot or NO_SLOT).
    void BindCollider(uint32_t slot, uint32_t body);
    uint32_t AddBody(RigidBody& body, int depth);
    void KillBody(uint32_t slot);
    uint32_t AddJoint(Joint& joint);
    /// A joint's slot is free at once: its constraint has already gone.
    void FreeJoint(uint32_t slot);

    bool HasDeadSlots() const { return !_deadColliders.empty() || !_deadBodies.empty(); }
    const std::vector<uint32_t>& DeadColliders() const { return _deadColliders; }
    /// Frees the removed colliders' and bodies' slots; the live colliders whose body went are
    /// added to `orphans`.
    void FreeDeadSlots(std::vector<uint32_t>& orphans);

    /// The body slot of the nearest live body on the collider's object or above it.
    uint32_t ResolveBody(const Collider& collider) const;
    /// Whether a collider slot still holds the collider of that generation, enabled.
    bool IsLive(uint32_t slot, uint32_t generation) const;

    std::vector<ColliderProxy>& Colliders() { return _colliders; }
    const std::vector<ColliderProxy>& Colliders() const { return _colliders; }
    std::vector<BodyProxy>& Bodies() { return _bodies; }
    const std::vector<BodyProxy>& Bodies() const { return _bodies; }
    std::vector<JointProxy>& Joints() { return _joints; }
    size_t ColliderCount() const { return _colliders.size() - _freeColliders.size(); }

private:
    std::vector<ColliderProxy> _colliders;
    std::vector<uint32_t> _freeColliders;
    std::vector<uint32_t> _deadColliders;
    std::vector<BodyProxy> _bodies;
    std::vector<uint32_t> _freeBodies;
    std::vector<uint32_t> _deadBodies;
    std::vector<JointProxy> _joints;
    std::vector<uint32_t> _freeJoints;
};

} // namespace detail
} // namespace crowdrig

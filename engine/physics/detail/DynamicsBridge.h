#pragma once
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/WorldShape.h"

#include <cstdint>
#include <vector>

class btCollisionObject;

namespace crowdrig {

class LayerMatrix;
struct PhysicsSettings;

namespace detail {

class ProxyRegistry;
struct JointProxy;

/// Between the registered proxies and Bullet: a static solid mirrors every static collider that
/// is not a trigger, a Bullet body every dynamic rigid body (made again from its colliders when
/// it or they change), a constraint every joint between dynamic bodies. The step pushes game
/// velocities in and writes the poses back.
class DynamicsBridge final {
public:
    DynamicsBridge(ProxyRegistry& registry, const LayerMatrix& layers, const PhysicsSettings& settings);

    /// Makes, moves or drops the collider's static solid to match its proxy.
    void RefreshMirror(uint32_t collider);
    /// Puts a static collider's solid where its shape now is.
    void MoveMirror(uint32_t collider);
    void RemoveMirrorsOfDeadSlots();
    /// The body (a body slot or NO_SLOT) is made again before the next step.
    void MarkRebuild(uint32_t body);
    void JointChanged(uint32_t joint);
    /// The joint's constraint goes now: its slot may be taken again before the next rebuild.
    void JointRemoved(JointProxy& joint);
    bool IsDirty() const { return _dirty; }
    /// Forgets the Bullet pairs of every object the next rebuild or free takes out, in one walk.
    void DropPairsOfLeavingObjects();
    void Rebuild();

    /// A dynamic body placed by game code since `syncedVersion` starts from there.
    void PushTeleportedBodies(uint64_t syncedVersion);
    /// See DynamicsWorld::Reserve; the bridge's own lists get room for the bodies too.
    void Reserve(int bodies, int joints);
    /// Pushes velocities, steps Bullet, reads velocities back and writes the poses.
    void Step(float dt);

private:
    void CreateJoint(JointProxy& joint);

    ProxyRegistry& _registry;
    const LayerMatrix& _layers;
    DynamicsWorld _dynamics;
    bool _dirty = false;
    int _reservedBodies = 0;
    std::vector<uint32_t> _dynamicBodies;  // body slots simulated by Bullet, parents before children
    std::vector<uint32_t> _rebuildBodies;  // body slots marked for the next rebuild
    std::vector<uint32_t> _enteringBodies; // made in this rebuild, parents first
    std::vector<uint32_t> _mergedBodies;   // where the simulated list is merged with them
    std::vector<uint32_t> _jointsToMake;   // new or changed since the last rebuild
    std::vector<WorldShape> _shapeScratch;
    std::vector<uint64_t> _rebuildShapes; // body slot << 32 | collider slot, while rebuilding
    std::vector<btCollisionObject*> _leavingObjects;
};

} // namespace detail
} // namespace crowdrig

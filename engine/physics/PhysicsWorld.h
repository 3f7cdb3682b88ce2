#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace crowdrig {

class Collider;
class Joint;
class RigidBody;
class SceneObject;
namespace detail {
class CollisionQueries;
class ContactFinder;
class DynamicsBridge;
class ProxyRegistry;
enum class ContactEventKind : uint8_t;
} // namespace detail

/// The physics of one world. Our own collision world holds every collider in a uniform grid and
/// finds trigger enter and exit, contact began, ray hits and sphere overlaps; Bullet simulates
/// the dynamic bodies against the static solids. Events are collected during the step and
/// delivered after it. Colliders, bodies and joints added during a step or a callback join at
/// the end of the step (or at the next query outside one); removed ones go silent at once and
/// leave together at the next step or query.
///
/// The work is split four ways: the registry of proxies (detail::ProxyRegistry), our broadphase
/// with its pairs and events (detail::ContactFinder), the bridge to Bullet
/// (detail::DynamicsBridge) and the queries (detail::CollisionQueries); this class orders them.
class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    LayerMatrix& Layers() { return _layers; }
    const LayerMatrix& Layers() const { return _layers; }

    static constexpr FrameStep FRAME_STEP = FrameStep::Physics;
    void StepPhysics(World& world, float fixedDeltaTime) override;

    /// Nearest collider on `layerMask` along the ray within `maxDistance`.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, bool includeTriggers = true);
    /// Colliders on `layerMask` that overlap or touch the sphere, written into `out` (cleared
    /// first). Returns their number.
    size_t OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                         bool includeTriggers = true);
    /// Whether any collider on `layerMask` overlaps or touches the sphere; stops at the first.
    bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask, bool includeTriggers = true);
    /// Keeps room for `bodies` more dynamic bodies and `joints` more joints (negative: gives
    /// back an earlier reservation), so that switching on bodies built ahead, a ragdoll's, say,
    /// allocates nothing in play.
    void ReserveDynamics(int bodies, int joints);
    /// Brings every collider to where its transform now is (queries do this by themselves).
    void SyncTransforms();

    size_t ColliderCount() const;

private:
    friend class Collider;
    friend class RigidBody;
    friend class Joint;

    // Called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    RigidBody* BodyOf(const Collider& collider) const;
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void BodyChanged(RigidBody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(Joint& joint);

    // Structure.
    void ApplyDeferredChanges();
    void RegisterCollider(Collider& collider);
    void RegisterBody(RigidBody& body);
    void RegisterJoint(Joint& joint);
    void RebindSubtree(SceneObject& object);
    void RebindCollider(uint32_t slot);

    // The step.
    void MoveKinematicBodies();
    /// Places every collider whose transform moved, but those on `skipLayers` (quiet layers the
    /// step leaves for a query that asks for them).
    void SyncColliders(uint32_t skipLayers = 0);
    /// Before the dynamics steps: places what Bullet reads, the static solids that moved, or
    /// every collider but the quiet ones when shapes or layers changed.
    void SyncSolids();
    /// Places the moved colliders of the layers in `layerMask` only: what a query needs.
    void SyncLayers(uint32_t layerMask);
    /// Lists the live slots by layer, and the slots with a static solid in the dynamics.
    void ListSlots();
    /// Bullet makes a rebuilt body from its colliders' shapes: they are placed where they are now.
    void PlaceCollidersOfRebuiltBodies();
    /// Places one collider if it moved since it was last placed, or changed; `layersChanged`:
    /// some object's layer changed since the last whole sync, so its layer is read again.
    void SyncCollider(uint32_t slot, bool layersChanged);
    void DispatchEvents();
    void Deliver(detail::ContactEventKind kind, uint32_t self, uint32_t other);

    /// Brings the layers of `layerMask` up to date; false when none of them holds a collider.
    bool PrepareQuery(uint32_t layerMask);

    PhysicsSettings _settings;
    LayerMatrix _layers;
    std::unique_ptr<detail::ProxyRegistry> _registry;
    std::unique_ptr<detail::ContactFinder> _contacts;
    std::unique_ptr<detail::DynamicsBridge> _dynamics;
    std::unique_ptr<detail::CollisionQueries> _queries;

    std::vector<Collider*> _pendingColliders;
    std::vector<RigidBody*> _pendingBodies;
    std::vector<Joint*> _pendingJoints;
    std::vector<uint32_t> _rebindColliders;

    /// Right after the dynamics wrote their poses: a body changed later was placed by the game.
    uint64_t _dynamicsWrittenVersion = 0;
    std::array<uint64_t, 32> _layerSyncedVersion{}; // each layer's colliders are placed as of this
    std::vector<uint32_t> _slotsByLayer;            // live collider slots, sorted by layer
    std::array<uint32_t, 33> _layerStart{};         // where each layer's run in it begins
    std::vector<uint32_t> _solidSlots;              // static colliders mirrored in the dynamics
    bool _layerSlotsDirty = true;
    uint64_t _seenLayerChanges = 0;
    bool _locked = false;
    bool _shapesDirty = false;
};

} // namespace crowdrig

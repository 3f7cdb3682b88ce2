#pragma once
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/UniformGrid.h"
#include "engine/physics/detail/WorldShape.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btRigidBody;
class btTypedConstraint;

namespace crowdrig {

class Collider;
class Joint;
class RigidBody;
class SceneObject;
class Transform;
namespace detail {
class DynamicsWorld;
}

/// The physics of one world. Our own collision world holds every collider in a uniform grid and
/// finds trigger enter and exit, contact began, ray hits and sphere overlaps; Bullet simulates
/// the dynamic bodies against the static solids. Events are collected during the step and
/// delivered after it. Colliders, bodies and joints added during a step or a callback join at
/// the end of the step (or at the next query outside one); removed ones go silent at once and
/// leave together at the next step or query.
class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    LayerMatrix& Layers() { return _layers; }
    const LayerMatrix& Layers() const { return _layers; }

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
    /// Brings every collider to where its transform now is (queries do this by themselves).
    void SyncTransforms();

    size_t ColliderCount() const { return _colliders.size() - _freeColliders.size(); }

private:
    friend class Collider;
    friend class RigidBody;
    friend class Joint;

    static constexpr uint32_t NONE = UINT32_MAX;
    /// Colliders moved since the grid was built that a query tests one by one before it rebuilds
    /// the grid (plus one for every 16 colliders).
    static constexpr size_t LOOSE_LIMIT = 32;

    struct ColliderProxy {
        Collider* collider = nullptr;
        uint32_t body = NONE;
        uint32_t generation = 0;
        uint32_t queryStamp = 0;
        uint32_t layer = 0;
        bool alive = false;
        bool trigger = false;
        bool big = false;
        bool shapeDirty = true;
        bool loose = false;                  // placed since the grid was built: queries test it on its own
        btCollisionObject* mirror = nullptr; // the static solid in the dynamics
        detail::WorldShape shape;
        detail::Aabb bounds;
    };
    struct BodyProxy {
        RigidBody* body = nullptr;
        uint32_t generation = 0;
        bool alive = false;
        bool rebuild = false;
        btRigidBody* dynamic = nullptr;
        int depth = 0;
        bool written = false;        // the step has written the pose since the body was made
        uint64_t writtenVersion = 0; // the chain version right after that write
    };
    struct JointProxy {
        Joint* joint = nullptr;
        Handle<RigidBody> own; // the body on the joint's object, found once
        bool alive = false;
        bool framesKnown = false;
        btTypedConstraint* constraint = nullptr;
        uint32_t bodyA = NONE; // the body slots the constraint ties
        uint32_t bodyB = NONE;
        Vec3 pivotA{0};
        Vec3 pivotB{0};
        Quat frameA = QUAT_IDENTITY;
        Quat frameB = QUAT_IDENTITY;
    };
    enum class EventKind : uint8_t { TriggerEnter, TriggerExit, ContactBegin };
    struct Event {
        EventKind kind;
        uint32_t a;
        uint32_t b;
        uint32_t generationA;
        uint32_t generationB;
    };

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
    void DropPairsOfLeavingObjects();
    void RegisterCollider(Collider& collider);
    void RegisterBody(RigidBody& body);
    void RegisterJoint(Joint& joint);
    void FreeDeadSlots();
    uint32_t ResolveBody(const Collider& collider) const;
    void RebindSubtree(SceneObject& object);
    void RebindCollider(uint32_t slot);
    void RefreshMirror(uint32_t slot);
    void MarkBodyRebuild(uint32_t body);
    void RebuildDynamics();
    void CreateJoint(JointProxy& joint);

    // The step.
    void MoveKinematicBodies();
    void PushTeleportedBodies();
    void SyncColliders(bool force);
    void PlaceCollider(uint32_t slot);
    void StepDynamics(float dt);
    void RebuildGrid();
    void FindPairs();
    void TestPair(uint32_t a, uint32_t b);
    void DiffPairs();
    void DispatchEvents();
    void Deliver(EventKind kind, uint32_t self, uint32_t other);
    bool IsLive(uint32_t slot, uint32_t generation) const;

    // Queries.
    void PrepareQuery();
    bool QueryAccepts(const ColliderProxy& proxy, uint32_t layerMask, bool includeTriggers) const;
    /// Calls `test(slot)` for every collider whose bounds may touch `bounds`, loose ones first;
    /// stops when it returns true. Returns whether one did.
    template <typename Test> bool VisitSphereCandidates(const detail::Aabb& bounds, Test&& test);

    PhysicsSettings _settings;
    LayerMatrix _layers;
    std::unique_ptr<detail::DynamicsWorld> _dynamics;
    detail::UniformGrid _grid;

    std::vector<ColliderProxy> _colliders;
    std::vector<uint32_t> _freeColliders;
    std::vector<uint32_t> _deadColliders;
    std::vector<BodyProxy> _bodies;
    std::vector<uint32_t> _freeBodies;
    std::vector<uint32_t> _deadBodies;
    std::vector<JointProxy> _joints;
    std::vector<uint32_t> _freeJoints;
    std::vector<uint32_t> _jointsToMake;  // new or changed since the last rebuild
    std::vector<uint32_t> _dynamicBodies; // slots simulated by Bullet, parents before children
    std::vector<uint32_t> _bigColliders;
    std::vector<uint32_t> _looseColliders;
    std::vector<Collider*> _pendingColliders;
    std::vector<RigidBody*> _pendingBodies;
    std::vector<Joint*> _pendingJoints;
    std::vector<uint32_t> _rebindColliders;
    std::vector<btCollisionObject*> _leavingObjects;
    std::vector<detail::WorldShape> _shapeScratch;
    std::vector<uint64_t> _rebuildShapes; // body slot << 32 | collider slot, while rebuilding

    std::vector<uint64_t> _triggerPairs; // sorted, lower slot in the high half
    std::vector<uint64_t> _contactPairs;
    std::vector<uint64_t> _newTriggerPairs;
    std::vector<uint64_t> _newContactPairs;
    std::vector<Event> _events;

    uint64_t _syncedVersion = 0;
    uint32_t _queryStamp = 0;
    bool _locked = false;
    bool _gridDirty = true;
    bool _shapesDirty = false;
    bool _dynamicsDirty = false;
    bool _hasDeadSlots = false;
};

} // namespace crowdrig

#pragma once
#include "engine/math/Math.h"
#include "engine/physics/detail/ShapeCache.h"
#include "engine/physics/detail/WorldShape.h"

#include <memory>
#include <vector>

class btCollisionObject;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;
class btDefaultCollisionConfiguration;

namespace crowdrig::detail {

class CountingPairCache;
class GridBroadphase;

/// Bullet, holding the dynamic bodies, the static solids they land on and the joints between
/// them. Everything crosses this boundary in our own types. Bodies, shapes, static objects and
/// joints that leave are kept and handed out again, so that a ragdoll let go in play makes no
/// Bullet object of its own.
class DynamicsWorld final {
public:
    struct BodyDesc {
        Vec3 position{0};
        Quat rotation = QUAT_IDENTITY;
        float mass = 1;
        bool useGravity = true;
        int group = 1;
        int mask = -1;
        Vec3 velocity{0};
        Vec3 angularVelocity{0};
    };

    /// `capacity`: static solids and dynamic bodies it can hold at once.
    DynamicsWorld(const Vec3& gravity, int capacity);
    ~DynamicsWorld();
    DynamicsWorld(const DynamicsWorld&) = delete;
    DynamicsWorld& operator=(const DynamicsWorld&) = delete;

    /// Null when the world is full (an assert in development builds).
    btCollisionObject* AddStatic(const WorldShape& shape, int group, int mask);
    /// Puts a static solid at a new place or size without taking it out of the dynamics.
    void MoveStatic(btCollisionObject* object, const WorldShape& shape);
    void RemoveStatic(btCollisionObject* object);

    /// A body with its shapes given in its own frame. A body of one shape simulates that shape
    /// alone, centred on it; only bodies of several shapes get a compound. Null when full.
    btRigidBody* AddBody(const BodyDesc& desc, const std::vector<WorldShape>& localShapes);
    void RemoveBody(btRigidBody* body);
    /// Poses are those of the body's own frame, wherever Bullet centres it; velocities are those
    /// of its centre of mass.
    static void SetPose(btRigidBody* body, const Vec3& position, const Quat& rotation);
    static void Pose(const btRigidBody* body, Vec3& position, Quat& rotation);
    static void SetVelocity(btRigidBody* body, const Vec3& linear, const Vec3& angular);
    static void Velocity(const btRigidBody* body, Vec3& linear, Vec3& angular);
    static bool IsAwake(const btRigidBody* body);
    static btCollisionObject* ObjectOf(btRigidBody* body);

    /// `b` null ties `a` to the world. Pivots and frames are in each body's own frame.
    btTypedConstraint* AddPointJoint(btRigidBody* a, btRigidBody* b, const Vec3& pivotA, const Vec3& pivotB);
    btTypedConstraint* AddHingeJoint(btRigidBody* a, btRigidBody* b, const Vec3& pivotA, const Quat& frameA,
                                     const Vec3& pivotB, const Quat& frameB, bool useLimits, float minRadians,
                                     float maxRadians);
    void RemoveJoint(btTypedConstraint* joint);

    /// Forgets every broadphase pair of these objects in one walk over the pairs, so that taking
    /// many objects out costs one walk instead of one per object.
    void DropPairs(const std::vector<btCollisionObject*>& objects);

    void Step(float dt);

    /// Changes by `bodies` and `joints` (either may be negative) what is kept ready: spare
    /// bodies, with room for their joint links, spare joint blocks, and room for the pairs and
    /// contacts they bring are made now, so that as many bodies and joints as were reserved can
    /// come in later without a heap block. Spares beyond what is still reserved are let go when
    /// a reservation shrinks; the room for pairs stays.
    void Reserve(int bodies, int joints);

    /// Distinct Bullet shapes made so far (one per size).
    size_t ShapeCount() const { return _shapes.Size(); }

private:
    class Body;
    class Dispatcher;
    class Solver;
    class Simulation;

    bool HasRoom() const;
    Body* MakeSpareBody();
    void DropAllPairs();
    void ReservePairs(int pairs);
    btCompoundShape* TakeCompound();

    int _capacity;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<Dispatcher> _dispatcher;
    std::unique_ptr<CountingPairCache> _pairs; // outlives the broadphase that fills it
    std::unique_ptr<GridBroadphase> _broadphase;
    std::unique_ptr<Solver> _solver;
    std::unique_ptr<Simulation> _world;
    ShapeCache _shapes;
    std::vector<Body*> _spareBodies;
    std::vector<btCompoundShape*> _spareCompounds;
    std::vector<btCollisionObject*> _spareStatics;
    std::vector<void*> _spareJoints; // raw blocks that fit every joint type, made again in place
    int _bodiesInUse = 0;
    int _reservedBodies = 0;
    int _reservedJoints = 0;
};

} // namespace crowdrig::detail

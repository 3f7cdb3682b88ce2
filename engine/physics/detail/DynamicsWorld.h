#pragma once
#include "engine/math/Math.h"
#include "engine/physics/detail/WorldShape.h"

#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btTypedConstraint;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace crowdrig::detail {

/// Bullet, holding the dynamic bodies, the static solids they land on and the joints between
/// them. Everything crosses this boundary in our own types.
class DynamicsWorld final {
public:
    /// A shape in a body's own frame.
    struct LocalShape {
        WorldShape shape; // centre and rotation relative to the body
    };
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

    explicit DynamicsWorld(const Vec3& gravity);
    ~DynamicsWorld();
    DynamicsWorld(const DynamicsWorld&) = delete;
    DynamicsWorld& operator=(const DynamicsWorld&) = delete;

    btCollisionObject* AddStatic(const WorldShape& shape, int group, int mask);
    void RemoveStatic(btCollisionObject* object);

    btRigidBody* AddBody(const BodyDesc& desc, const std::vector<WorldShape>& localShapes);
    void RemoveBody(btRigidBody* body);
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

private:
    void DropAllPairs();
    static btCollisionShape* MakeShape(const WorldShape& shape);
    static void DestroyShape(btCollisionShape* shape);

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
};

} // namespace crowdrig::detail

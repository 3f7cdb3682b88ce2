#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/measure/AllocationCounter.h"
#include "tests/engine/physics/DynamicsTestShapes.h"

#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace crowdrig::detail {
namespace {

// Sizes that differ by rounding share a shape; sizes a person could tell apart do not.
TEST(DynamicsWorldPools, ShapesAreSharedBySizeUpToRounding) {
    DynamicsWorld dynamics({0, -9.81f, 0}, 16);
    const auto add = [&](float radius, float length) {
        dynamics.RemoveStatic(dynamics.AddStatic(UprightCapsule(radius, length), 1, -1));
        return dynamics.ShapeCount();
    };
    EXPECT_EQ(add(0.1f, 0.4f), 1u);
    EXPECT_EQ(add(0.1f + 1e-6f, 0.4f - 2e-6f), 1u); // a bone measured from another pose
    EXPECT_EQ(add(0.101f, 0.4f), 2u);               // a millimetre thicker
    EXPECT_EQ(add(0.1f, 0.401f), 3u);               // a millimetre longer
}

// Room reserved ahead (a ragdoll's, when it is built) is what its first fall uses: the bodies,
// their joint links, the joint and the broadphase pairs of bones that touch come in without a
// heap block, and a reservation given back lets the spares go.
TEST(DynamicsWorldPools, ReservedBodiesAndJointsComeInWithoutAHeapBlock) {
    DynamicsWorld dynamics({0, -9.81f, 0}, 16);
    const std::vector<WorldShape> bone{UprightCapsule(0.1f, 0.4f)};
    dynamics.RemoveStatic(dynamics.AddStatic(bone[0], 1, -1)); // the capsule is made once, at load
    dynamics.Reserve(3, 2);
    // Side by side, so that each pair of them overlaps in the broadphase.
    const auto at = [](float x) {
        DynamicsWorld::BodyDesc desc;
        desc.position = {x, 0, 0};
        return desc;
    };
    const DynamicsWorld::BodyDesc desc = at(0);
    const uint64_t before = AllocationCount();
    btRigidBody* spine = dynamics.AddBody(at(0), bone);
    btRigidBody* armL = dynamics.AddBody(at(0.08f), bone);
    btRigidBody* armR = dynamics.AddBody(at(-0.08f), bone);
    btTypedConstraint* left = dynamics.AddPointJoint(armL, spine, {0, 0.2f, 0}, {0, 0.2f, 0});
    btTypedConstraint* right = dynamics.AddHingeJoint(armR, spine, {0, 0.2f, 0}, QUAT_IDENTITY, {0, 0.2f, 0},
                                                      QUAT_IDENTITY, false, 0, 0);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(spine->getNumConstraintRefs(), 2);

    dynamics.RemoveJoint(left);
    dynamics.RemoveJoint(right);
    for (btRigidBody* body : {spine, armL, armR}) {
        dynamics.RemoveBody(body);
    }
    dynamics.Reserve(-3, -2);
    dynamics.Reserve(1, 0); // made again: the spares were let go
    const uint64_t again = AllocationCount();
    dynamics.RemoveBody(dynamics.AddBody(desc, bone));
    EXPECT_EQ(AllocationCount() - again, 0u);
}

// The room for pairs is made through Bullet's own growth while pairs are already there: a body
// lying on the floor when more is reserved goes on lying on it, and one that leaves and comes
// back lands on it again.
TEST(DynamicsWorldPools, ReservingRoomForPairsKeepsThePairsThere) {
    DynamicsWorld dynamics({0, -9.81f, 0}, 64);
    AddTestFloor(dynamics, 5);
    const std::vector<WorldShape> bone{UprightCapsule(0.1f, 0.4f)};
    DynamicsWorld::BodyDesc lying;
    lying.position = {0, 0.1f, 0};
    lying.rotation = QuatFromEuler({0, 0, 90});
    btRigidBody* body = dynamics.AddBody(lying, bone);
    const auto heightAfter = [&](btRigidBody* b, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            dynamics.Step(0.02f);
        }
        Vec3 position;
        Quat rotation;
        DynamicsWorld::Pose(b, position, rotation);
        return position.y;
    };
    EXPECT_NEAR(heightAfter(body, 0.2f), 0.1f, 0.02f);
    dynamics.Reserve(40, 30); // room for hundreds of pairs, with the floor's pair in the cache
    EXPECT_NEAR(heightAfter(body, 1.0f), 0.1f, 0.02f) << "still on the floor";

    dynamics.RemoveBody(body);
    DynamicsWorld::BodyDesc dropped = lying;
    dropped.position.y = 1;
    EXPECT_NEAR(heightAfter(dynamics.AddBody(dropped, bone), 1.5f), 0.1f, 0.02f) << "landed again";
}

// What leaves the dynamics comes back for the next user: a ragdoll let go again in play makes no
// Bullet body, shape or joint, and a handed-out body starts from its new pose at rest.
TEST(DynamicsWorldPools, ALeavingBodyAndJointAreHandedOutAgainFresh) {
    DynamicsWorld dynamics({0, -9.81f, 0}, 16);
    const std::vector<WorldShape> bone{UprightCapsule(0.1f, 0.4f)};
    DynamicsWorld::BodyDesc upper;
    upper.position = {0, 2, 0};
    DynamicsWorld::BodyDesc lower;
    lower.position = {0, 1.5f, 0};
    lower.velocity = {3, 0, 0};
    btRigidBody* a = dynamics.AddBody(upper, bone);
    btRigidBody* b = dynamics.AddBody(lower, bone);
    btTypedConstraint* joint = dynamics.AddPointJoint(a, b, {0, -0.25f, 0}, {0, 0.25f, 0});
    for (int i = 0; i < 20; ++i) {
        dynamics.Step(0.02f);
    }
    EXPECT_EQ(dynamics.ShapeCount(), 1u); // both bones share one capsule

    dynamics.RemoveJoint(joint);
    dynamics.RemoveBody(b);
    dynamics.RemoveBody(a);
    DynamicsWorld::BodyDesc again;
    again.position = {5, 3, 0};
    btRigidBody* c = dynamics.AddBody(again, bone);
    btRigidBody* d = dynamics.AddBody(upper, bone);
    btTypedConstraint* joint2 = dynamics.AddPointJoint(c, d, {0, 0.25f, 0}, {0, -0.25f, 0});
    EXPECT_TRUE((c == a && d == b) || (c == b && d == a));
    EXPECT_EQ(joint2, joint);
    EXPECT_EQ(dynamics.ShapeCount(), 1u);

    Vec3 position, linear, angular;
    Quat rotation;
    DynamicsWorld::Pose(c, position, rotation);
    DynamicsWorld::Velocity(c, linear, angular);
    EXPECT_NEAR(glm::distance(position, again.position), 0.0f, 1e-5f);
    EXPECT_EQ(linear, Vec3(0));
    EXPECT_EQ(angular, Vec3(0));
    EXPECT_TRUE(DynamicsWorld::IsAwake(c));
}

// Bodies coming in one by one on reserved room, lying on the floor against each other and joined
// in a chain, make one island that grows every step, as corpses piling up in a battle do: the
// steps solve it without a heap block.
TEST(DynamicsWorldPools, AGrowingIslandOfReservedBodiesStepsWithoutAHeapBlock) {
    constexpr int BODIES = 24;
    DynamicsWorld dynamics({0, -9.81f, 0}, BODIES + 1);
    AddTestFloor(dynamics, 10);
    const std::vector<WorldShape> bone{UprightCapsule(0.1f, 0.4f)};
    dynamics.RemoveBody(dynamics.AddBody({}, bone)); // the capsule is made once, at load
    dynamics.Reserve(BODIES, BODIES);

    const uint64_t before = AllocationCount();
    btRigidBody* last = nullptr;
    for (int i = 0; i < BODIES; ++i) {
        DynamicsWorld::BodyDesc desc;
        desc.position = {0.19f * static_cast<float>(i), 0.12f, 0}; // standing side by side, touching
        btRigidBody* body = dynamics.AddBody(desc, bone);
        if (last != nullptr) {
            dynamics.AddPointJoint(last, body, {0.095f, 0.2f, 0}, {-0.095f, 0.2f, 0});
        }
        last = body;
        for (int step = 0; step < 3; ++step) {
            dynamics.Step(0.02f);
        }
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_TRUE(DynamicsWorld::IsAwake(last));
}

// A bone set rolling along the floor slows to a stop within two seconds, as rolling friction
// stops it, while a bone turning the same way in the air keeps all but its damping: only touching
// slows the turn. At the game's step and a coarse one.
TEST(DynamicsWorldRolling, ABoneRollingOnTheFloorComesToRestWhileOneInTheAirTurnsOn) {
    struct Case {
        const char* what;
        float height; // of the bone's axis above the floor
        bool gravity;
        float spinAfter; // at most (on the floor) or at least (in the air), radians per second
    };
    constexpr float RADIUS = 0.1f;
    constexpr float SPIN = 10.0f;
    const Case cases[] = {
        {"rolling on the floor", RADIUS, true, 0.3f},
        {"turning in the air", 3, false, 1.0f},
    };
    for (const float step : {1.0f / 60, 0.05f}) {
        for (const Case& c : cases) {
            DynamicsWorld dynamics({0, -9.81f, 0}, 4);
            AddTestFloor(dynamics, 20);
            DynamicsWorld::BodyDesc desc;
            desc.position = {0, c.height, 0};
            desc.rotation = Quat(Vec3(0, 1, 0), Vec3(0, 0, 1)); // lying along z
            desc.useGravity = c.gravity;
            desc.angularVelocity = {0, 0, -SPIN};  // rolls toward +x
            desc.velocity = {SPIN * RADIUS, 0, 0}; // without slipping
            btRigidBody* body = dynamics.AddBody(desc, {UprightCapsule(RADIUS, 0.4f)});
            for (float t = 0; t < 2.0f; t += step) {
                dynamics.Step(step);
            }
            Vec3 position, linear, angular;
            Quat rotation;
            DynamicsWorld::Pose(body, position, rotation);
            DynamicsWorld::Velocity(body, linear, angular);
            const std::string what = std::string(c.what) + ", step " + std::to_string(step);
            if (c.gravity) {
                EXPECT_LT(glm::length(angular), c.spinAfter) << what;
                EXPECT_LT(glm::length(linear), c.spinAfter * RADIUS) << what;
                EXPECT_GT(position.x, 0.2f) << "it rolled first, " << what;
                EXPECT_NEAR(position.y, RADIUS, 0.01f) << "on the floor, " << what;
            } else {
                EXPECT_GT(glm::length(angular), c.spinAfter) << what;
            }
        }
    }
}

// A body in the air loses Bullet's damping each step: a twentieth of its speed and three fifths
// of its turning a second, however the steps are cut, also when their length changes midway.
TEST(DynamicsWorldDamping, ABodyInTheAirSlowsByItsDampingWhateverTheSteps) {
    struct Case {
        const char* what;
        float first, second; // steps of the first and the second half second
    };
    const Case cases[] = {
        {"at the frame step", 1.0f / 60, 1.0f / 60},
        {"at a coarse step", 0.1f, 0.1f},
        {"at the frame step, then a coarse one", 1.0f / 60, 0.1f},
    };
    for (const Case& c : cases) {
        DynamicsWorld dynamics({0, -9.81f, 0}, 4);
        DynamicsWorld::BodyDesc desc;
        desc.position = {0, 5, 0};
        desc.useGravity = false;
        desc.velocity = {2, 0, -1};
        desc.angularVelocity = {0, 3, 0}; // about the capsule's own axis, so it stays put
        btRigidBody* body = dynamics.AddBody(desc, {UprightCapsule(0.1f, 0.4f)});
        for (const float step : {c.first, c.second}) {
            for (int i = 0; i < static_cast<int>(std::lround(0.5f / step)); ++i) {
                dynamics.Step(step);
            }
        }
        Vec3 linear, angular;
        DynamicsWorld::Velocity(body, linear, angular);
        const Vec3 expectedLinear = desc.velocity * 0.95f;        // 1 - 0.05 over a second
        const Vec3 expectedAngular = desc.angularVelocity * 0.4f; // 1 - 0.6
        EXPECT_LT(glm::length(linear - expectedLinear), 1e-4f) << c.what;
        EXPECT_LT(glm::length(angular - expectedAngular), 1e-4f) << c.what;
    }
}

} // namespace
} // namespace crowdrig::detail

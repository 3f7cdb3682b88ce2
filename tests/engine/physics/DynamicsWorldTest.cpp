#include "engine/physics/detail/DynamicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace crowdrig::detail {
namespace {

WorldShape Capsule(float radius, float length) {
    WorldShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.radius = radius;
    shape.p0 = {0, -length * 0.5f, 0};
    shape.p1 = {0, length * 0.5f, 0};
    return shape;
}

// What leaves the dynamics comes back for the next user: a ragdoll let go again in play makes no
// Bullet body, shape or joint, and a handed-out body starts from its new pose at rest.
TEST(DynamicsWorldPools, ALeavingBodyAndJointAreHandedOutAgainFresh) {
    DynamicsWorld dynamics({0, -9.81f, 0}, 16);
    const std::vector<WorldShape> bone{Capsule(0.1f, 0.4f)};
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

} // namespace
} // namespace crowdrig::detail

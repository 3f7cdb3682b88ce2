#include "PhysicsTestContext.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PointJoint.h"

#include <gtest/gtest.h>

#include <vector>

namespace crowdrig::test {
namespace {

class DynamicsTest : public ::testing::Test, public PhysicsTestContext {
protected:
    void SetUp() override { Box(Object("ground", {0, -0.5f, 0}), {40, 1, 40}); }
};

TEST_F(DynamicsTest, DynamicBoxFallsAndRestsOnStaticGround) {
    SceneObject& crate = Object("crate", {0, 3, 0});
    Body(crate, false, 2);
    Box(crate, Vec3(1));
    auto& events = crate.AddComponent<EventRecorder>();
    Seconds(0.3f);
    EXPECT_LT(crate.GetTransform().Position().y, 2.8f);
    Seconds(3);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(crate.GetComponent<RigidBody>()->Velocity()), 0.05f);
    EXPECT_EQ(events.contacts, std::vector<std::string>{"ground"});
}

// A body under a turned, scaled parent is written back through the parent's pose: the crate, twice
// its size through the parent, lands on its face at its scaled half height, below where it fell.
TEST_F(DynamicsTest, BodyUnderATurnedScaledParentRestsWhereTheDynamicsPutIt) {
    SceneObject& holder = Object("holder", {2, 1, -1});
    holder.GetTransform().SetRotation(QuatFromEuler({0, 30, 0}));
    holder.GetTransform().SetLocalScale(Vec3(2));
    SceneObject& crate = world.CreateObject("crate", &holder);
    crate.GetTransform().SetLocalPosition({0, 1, 0});
    Body(crate, false, 2);
    Box(crate, Vec3(1));
    const Vec3 start = crate.GetTransform().Position();
    Seconds(4);
    const Vec3 rest = crate.GetTransform().Position();
    EXPECT_NEAR(rest.y, 1.0f, 0.05f);
    EXPECT_NEAR(rest.x, start.x, 0.05f);
    EXPECT_NEAR(rest.z, start.z, 0.05f);
    EXPECT_NEAR(glm::dot(crate.GetTransform().Rotation() * VEC3_UP, VEC3_UP), 1.0f, 1e-3f);
}

// Static solids are the one thing placed before the dynamics step: a lift moved by the game
// into a floating ball pushes it in the very next step, not one step late.
TEST_F(DynamicsTest, AStaticSolidMovedBeforeAStepIsMetWhereItNowIs) {
    SceneObject& ball = Object("ball", {10, 3, 0});
    RigidBody& body = Body(ball, false, 1);
    body.SetUseGravity(false);
    Sphere(ball, 0.5f);
    SceneObject& lift = Object("lift", {10, -5, 0});
    Box(lift, {2, 1, 2});
    Steps(2);
    ASSERT_FLOAT_EQ(ball.GetTransform().Position().y, 3.0f);
    lift.GetTransform().SetPosition({10, 2.3f, 0}); // its top 0.3 m into the ball
    Steps(1);
    EXPECT_TRUE(ball.GetTransform().Position().y > 3.0f || body.Velocity().y > 0.1f)
        << "the ball still floats at " << ball.GetTransform().Position().y;
}

// A dynamic body the game puts somewhere between steps starts the next step from there, even
// when a query on other layers (a crowd's ground probe) brought the collision world up to date
// in between.
TEST_F(DynamicsTest, ABodyPlacedBetweenStepsStartsFromThereAfterAQuery) {
    SceneObject& crate = Object("crate", {0, 0.5f, 0});
    Body(crate, false, 1);
    Box(crate, Vec3(1));
    Seconds(1);
    for (const bool probe : {false, true}) {
        SCOPED_TRACE(probe ? "with a query in between" : "alone");
        crate.GetTransform().SetPosition({5, 0.5f, 0});
        if (probe) {
            RaycastHit hit;
            physics.Raycast({20, 5, 0}, {0, -1, 0}, 10, 1u << 3, hit);
        }
        Steps(1);
        EXPECT_NEAR(crate.GetTransform().Position().x, 5.0f, 0.01f);
        crate.GetTransform().SetPosition({0, 0.5f, 0});
        Steps(1);
    }
}

TEST_F(DynamicsTest, VelocityChangeIgnoresMass) {
    std::vector<RigidBody*> bodies;
    for (float mass : {0.1f, 1.0f, 50.0f}) {
        SceneObject& o = Object("ball", {mass, 5, 0});
        RigidBody& body = Body(o, false, mass);
        body.SetUseGravity(false);
        Sphere(o, 0.2f);
        bodies.push_back(&body);
    }
    Steps(1);
    for (RigidBody* body : bodies) {
        body->AddForce({0, 0, 3}, ForceMode::VelocityChange);
        body->AddForce({1, 0, 0}, ForceMode::Acceleration); // for one step: +0.02 m/s
    }
    Steps(1);
    for (RigidBody* body : bodies) {
        EXPECT_NEAR(body->Velocity().z, 3.0f, 0.01f) << body->Mass(); // less a little damping
        EXPECT_NEAR(body->Velocity().x, 0.02f, 1e-3f) << body->Mass();
        EXPECT_FLOAT_EQ(body->Velocity().z, bodies[0]->Velocity().z) << body->Mass();
    }
}

TEST_F(DynamicsTest, SwitchingKinematicMovesTheBodyIntoTheDynamicsAndBack) {
    SceneObject& o = Object("prop", {0, 2, 0});
    RigidBody& body = Body(o, true);
    Sphere(o, 0.25f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 2.0f); // kinematic: stays put
    body.SetKinematic(false);
    Seconds(0.4f);
    const float fallen = o.GetTransform().Position().y;
    EXPECT_LT(fallen, 1.5f);
    body.SetKinematic(true);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, fallen);
}

// A body of one shape is simulated about that shape's centre, its centre of mass: the ball spins
// in place (its velocity stays nought) while the object's origin, one metre off, goes round it.
TEST_F(DynamicsTest, OneShapeBodyTurnsAboutItsShapesCentre) {
    SceneObject& o = Object("spinner", {0, 5, 0});
    RigidBody& body = Body(o, false);
    body.SetUseGravity(false);
    Sphere(o, 0.5f).SetCenter({1, 0, 0});
    Steps(1);
    body.SetAngularVelocity({0, 2, 0});
    Steps(25); // half a second: a turn of one radian
    const Transform& t = o.GetTransform();
    const Vec3 ball = t.TransformPoint({1, 0, 0});
    EXPECT_NEAR(glm::distance(ball, Vec3(1, 5, 0)), 0.0f, 0.02f);
    EXPECT_GT(glm::distance(t.Position(), Vec3(0, 5, 0)), 0.5f);
    EXPECT_LT(glm::length(body.Velocity()), 1e-3f);
    EXPECT_GT(glm::length(body.AngularVelocity()), 1.0f);
}

// Removals asked in one frame leave together at the next step: meanwhile the removed ones are
// silent, a collider whose body went already belongs to the body above, and the rest simulate on.
TEST_F(DynamicsTest, ManyRemovalsInOneFrameLeaveTogether) {
    std::vector<SceneObject*> crates;
    for (int i = 0; i < 20; ++i) {
        SceneObject& crate = Object("crate", {static_cast<float>(i) * 1.5f - 15, 1, 0});
        Body(crate, false);
        Box(crate, Vec3(0.8f));
        crates.push_back(&crate);
    }
    SceneObject& cart = Object("cart", {0, 2, 5});
    RigidBody& cartBody = Body(cart, false);
    Box(cart, {1, 0.5f, 1});
    SceneObject& load = world.CreateObject("load", &cart);
    load.GetTransform().SetLocalPosition({0, 0.6f, 0});
    RigidBody& loadBody = Body(load, false);
    Collider& loadBox = Box(load, Vec3(0.5f));
    Seconds(0.5f);
    const size_t before = physics.ColliderCount();
    const Vec3 removedAt = crates[0]->GetTransform().Position();

    for (size_t i = 0; i < crates.size(); i += 2) {
        world.Remove(*crates[i]);
    }
    world.Remove(loadBody);
    world.Tick();
    EXPECT_EQ(loadBox.AttachedRigidBody(), &cartBody);
    EXPECT_FALSE(physics.CheckSphere(removedAt, 0.1f, ~0u));
    Seconds(3);
    EXPECT_EQ(physics.ColliderCount(), before - 10);
    for (size_t i = 1; i < crates.size(); i += 2) {
        EXPECT_NEAR(crates[i]->GetTransform().Position().y, 0.4f, 0.05f) << i;
    }
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.25f, 0.05f);
    EXPECT_NEAR(load.GetTransform().Position().y, 0.85f, 0.05f); // rides on the cart as one body
}

// A body switched off leaves its colliders to the next body up, or static: a shelf whose
// kinematic body goes becomes a solid a ball rests on, whether a crate going with its own
// collider in the same frame leaves before or after it.
TEST(BodyRemovalTest, ACollidersBodyGoingMakesItStaticBesideOthersGoingWhole) {
    for (const bool shelfFirst : {true, false}) {
        SCOPED_TRACE(shelfFirst ? "the shelf's body goes first" : "the crate goes first");
        PhysicsTestContext ctx;
        SceneObject& shelf = ctx.Object("shelf", {0, 2, 0});
        RigidBody& shelfBody = ctx.Body(shelf, true);
        ctx.Box(shelf, {2, 0.2f, 2});
        SceneObject& crate = ctx.Object("crate", {5, 2, 0});
        ctx.Body(crate, true);
        ctx.Box(crate, Vec3(0.5f));
        ctx.Seconds(0.1f);
        if (shelfFirst) {
            ctx.world.Remove(shelfBody);
            ctx.world.Remove(crate);
        } else {
            ctx.world.Remove(crate);
            ctx.world.Remove(shelfBody);
        }
        ctx.Seconds(0.1f);
        SceneObject& ball = ctx.Object("ball", {0, 3, 0});
        ctx.Body(ball, false);
        ctx.Sphere(ball, 0.2f);
        ctx.Seconds(1.5f);
        EXPECT_NEAR(ball.GetTransform().Position().y, 2.3f, 0.05f); // on the shelf's top
    }
}

// Bodies that turn kinematic together in mid-fall hold still where they are, while the others
// fall on, a body lying on its parent's body among them; let go again, they fall too.
TEST_F(DynamicsTest, BodiesFrozenTogetherInMidFallLeaveTheRestFalling) {
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 8; ++i) {
        SceneObject& crate = Object("crate", {static_cast<float>(i) * 1.5f - 6, 3, 0});
        bodies.push_back(&Body(crate, false));
        Box(crate, Vec3(0.8f));
    }
    SceneObject& cart = Object("cart", {0, 3, 5});
    Body(cart, false);
    Box(cart, {1, 0.5f, 1});
    SceneObject& load = world.CreateObject("load", &cart);
    load.GetTransform().SetLocalPosition({0, 0.6f, 0});
    Body(load, false);
    Box(load, Vec3(0.5f));
    Seconds(0.3f);
    std::vector<float> frozenAt;
    for (size_t i = 0; i < bodies.size(); i += 2) {
        bodies[i]->SetKinematic(true);
        frozenAt.push_back(bodies[i]->GetTransform().Position().y);
    }
    Seconds(2);
    for (size_t i = 0; i < bodies.size(); ++i) {
        const float y = bodies[i]->GetTransform().Position().y;
        if (i % 2 == 0) {
            EXPECT_FLOAT_EQ(y, frozenAt[i / 2]) << "frozen in the air, " << i;
        } else {
            EXPECT_NEAR(y, 0.4f, 0.05f) << "fell on, " << i;
        }
    }
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.25f, 0.05f);
    EXPECT_NEAR(load.GetTransform().Position().y, 0.75f, 0.05f) << "lies on the cart";
    for (size_t i = 0; i < bodies.size(); i += 2) {
        bodies[i]->SetKinematic(false);
    }
    Seconds(2);
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i]->GetTransform().Position().y, 0.4f, 0.05f) << "let go, " << i;
    }
}

// A ragdoll: pelvis, spine, head and two legs, kinematic while alive, then let go.
// A joint whose body stays out of the dynamics waits; other bodies coming in pass it over, and
// it is made once its own body comes in, after that body was switched off (while another came
// in) and on again, and another body took its old slot.
TEST_F(DynamicsTest, AJointWaitsForItsBodyAndIsMadeWhenItComesIn) {
    SceneObject& anchor = Object("anchor", {0, 5, 0});
    RigidBody& held = Body(anchor, false, 1000); // heavy: the weight hardly drags it down
    held.SetUseGravity(false);
    Sphere(anchor, 0.2f);
    SceneObject& weight = Object("weight", {1, 5, 0});
    RigidBody& hanging = Body(weight, true);
    Sphere(weight, 0.2f);
    auto& tie = weight.AddComponent<PointJoint>();
    tie.SetAnchor({-1, 0, 0});
    tie.SetConnectedBody(&held);
    Seconds(0.1f);
    SceneObject& other = Object("other", {5, 2, 5});
    Body(other, false);
    Sphere(other, 0.2f);
    Seconds(0.1f); // another body came in: the tie still waits on the kinematic weight
    hanging.SetEnabled(false);
    Seconds(0.1f);
    Body(Object("squatter", {-5, 2, 5}), true); // takes the weight's old slot, and stays out too
    SceneObject& late = Object("late", {5, 2, -5});
    Body(late, false);
    Sphere(late, 0.2f);
    Seconds(0.1f); // a body came in while the weight was switched off
    hanging.SetEnabled(true);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(weight.GetTransform().Position().y, 5.0f);
    hanging.SetKinematic(false);
    Seconds(1);
    // Tied, it swings under the anchor instead of falling away.
    EXPECT_NEAR(glm::distance(weight.GetTransform().Position(), anchor.GetTransform().Position()), 1.0f,
                0.3f);
    EXPECT_GT(weight.GetTransform().Position().y, 3.5f);
}

TEST_F(DynamicsTest, ActivatedRagdollComesToRest) {
    SceneObject& pelvis = Object("pelvis", {0, 1.0f, 0}, 7);
    SceneObject& spine = world.CreateObject("spine", &pelvis);
    spine.GetTransform().SetLocalPosition({0, 0.5f, 0});
    SceneObject& head = world.CreateObject("head", &spine);
    head.GetTransform().SetLocalPosition({0, 0.5f, 0});
    SceneObject& legL = world.CreateObject("legL", &pelvis);
    legL.GetTransform().SetLocalPosition({-0.15f, -0.5f, 0});
    SceneObject& legR = world.CreateObject("legR", &pelvis);
    legR.GetTransform().SetLocalPosition({0.15f, -0.5f, 0});

    std::vector<RigidBody*> bones;
    for (SceneObject* bone : {&pelvis, &spine, &head, &legL, &legR}) {
        bones.push_back(&Body(*bone, true));
        Capsule(*bone, 0.1f, 0.45f);
    }
    auto& neck = head.AddComponent<PointJoint>();
    neck.SetAnchor({0, -0.25f, 0});
    neck.SetConnectedBody(bones[1]);
    auto& back = spine.AddComponent<HingeJoint>();
    back.SetAnchor({0, -0.25f, 0});
    back.SetAxis({1, 0, 0});
    back.SetLimits(-30, 60);
    back.SetConnectedBody(bones[0]);
    for (SceneObject* leg : {&legL, &legR}) {
        auto& hip = leg->AddComponent<PointJoint>();
        hip.SetAnchor({0, 0.25f, 0});
        hip.SetConnectedBody(bones[0]);
    }
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(pelvis.GetTransform().Position().y, 1.0f);

    for (RigidBody* bone : bones) {
        bone->SetKinematic(false);
        bone->AddForce({0, 1, 2}, ForceMode::VelocityChange);
    }
    Seconds(6);
    for (RigidBody* bone : bones) {
        const Vec3 p = bone->GetTransform().Position();
        EXPECT_GT(p.y, 0.0f) << bone->Owner().Name();
        EXPECT_LT(p.y, 0.6f) << bone->Owner().Name();
        EXPECT_LT(glm::length(bone->Velocity()), 0.1f) << bone->Owner().Name();
    }
    // The joints held: the neck points of head and spine still meet.
    EXPECT_LT(glm::distance(head.GetTransform().TransformPoint({0, -0.25f, 0}),
                            spine.GetTransform().TransformPoint({0, 0.25f, 0})),
              0.05f);
}

} // namespace
} // namespace crowdrig::test

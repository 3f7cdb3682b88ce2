#include "PhysicsTestContext.h"

#include <gtest/gtest.h>

namespace crowdrig::test {
namespace {

TEST(LayerMatrixTest, EventsFollowCollisionsUnlessSilenced) {
    LayerMatrix layers;
    layers.SetCollision(1, 2, false);
    layers.SetEvents(3, 4, false);
    layers.SetEvents(1, 2, true); // cannot raise events for a pair that does not collide
    layers.SetCollision(3, 4, true);
    struct Case {
        int a, b;
        bool collides, raises;
    };
    const Case cases[] = {
        {0, 0, true, true},  {1, 2, false, false}, {2, 1, false, false},
        {3, 4, true, false}, {4, 3, true, false},  {3, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " with " << c.b);
        EXPECT_EQ(layers.Collides(c.a, c.b), c.collides);
        EXPECT_EQ(layers.RaisesEvents(c.a, c.b), c.raises);
    }
    EXPECT_EQ(layers.QuietLayers(), 0u);
    for (int layer = 0; layer < LayerMatrix::LAYER_COUNT; ++layer) {
        layers.SetEvents(7, layer, false);
    }
    EXPECT_EQ(layers.QuietLayers(), 1u << 7);
    EXPECT_EQ(layers.Row(7), UINT32_MAX); // still collides with everything
    layers.SetEvents(7, 5, true);
    EXPECT_EQ(layers.QuietLayers(), 0u);
}

constexpr int QUIET = 7;
constexpr int LOUD = 4;

/// A world whose layer QUIET raises no events, with ground under y = 0.
struct QuietWorld : PhysicsTestContext {
    QuietWorld() {
        for (int layer = 0; layer < LayerMatrix::LAYER_COUNT; ++layer) {
            physics.Layers().SetEvents(QUIET, layer, false);
        }
        Box(Object("ground", {0, -0.5f, 0}), {30, 1, 30});
    }
    /// A ball dropped from 3 m: it rests with its centre at 0.3 m.
    SceneObject& Ball(const std::string& name, float x, int layer) {
        SceneObject& ball = Object(name, {x, 3, 0}, layer);
        Body(ball, false);
        Sphere(ball, 0.3f);
        return ball;
    }
};

// A corpse falls through a trigger zone onto the ground beside a ball on a layer that reports:
// both land, only the loud ball is heard, and queries still find the corpse where it lies.
TEST(QuietLayerTest, CollidesInTheDynamicsRaisesNoEventsAndAnswersQueries) {
    for (const float frame : {1.0f / 60.0f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        QuietWorld c;
        SceneObject& zone = c.Object("zone", {2, 1, 0}, 3);
        c.Box(zone, {10, 2, 4}, true);
        auto& zoneEvents = zone.AddComponent<EventRecorder>();
        SceneObject& corpse = c.Ball("corpse", 0, QUIET);
        auto& corpseEvents = corpse.AddComponent<EventRecorder>();
        SceneObject& ball = c.Ball("ball", 4, LOUD);
        auto& ballEvents = ball.AddComponent<EventRecorder>();
        c.world.TickSeconds(2.0f, frame);

        EXPECT_NEAR(corpse.GetTransform().Position().y, 0.3f, 0.05f);
        EXPECT_NEAR(ball.GetTransform().Position().y, 0.3f, 0.05f);
        EXPECT_EQ(zoneEvents.enters, std::vector<std::string>{"ball"});
        EXPECT_EQ(ballEvents.enters, std::vector<std::string>{"zone"});
        EXPECT_EQ(ballEvents.contacts, std::vector<std::string>{"ground"});
        EXPECT_TRUE(corpseEvents.enters.empty());
        EXPECT_TRUE(corpseEvents.contacts.empty());

        RaycastHit hit;
        ASSERT_TRUE(c.physics.Raycast({0, 5, 0}, {0, -1, 0}, 10, 1u << QUIET, hit));
        EXPECT_EQ(&hit.collider->Owner(), &corpse);
        EXPECT_NEAR(hit.point.y, 0.6f, 0.05f);
        std::vector<Collider*> found;
        EXPECT_EQ(c.physics.OverlapSphere({0, 0.3f, 0}, 0.1f, 1u << QUIET, found), 1u);

        // Moved to a layer that reports, the corpse is met by the zone it lies in.
        corpse.SetLayer(LOUD);
        c.Steps(1);
        EXPECT_EQ(zoneEvents.enters, (std::vector<std::string>{"ball", "corpse"}));
    }
}

// Bullet builds a body from its colliders' shapes where they are placed: a corpse frozen where it
// landed and let go again must be built there, not where its shape was last placed, up in the air.
TEST(QuietLayerTest, ABodyLetGoAgainIsBuiltWhereItLies) {
    QuietWorld c;
    SceneObject& corpse = c.Ball("corpse", 0, QUIET);
    RigidBody& body = *corpse.GetComponent<RigidBody>();
    c.Seconds(2.0f);
    ASSERT_NEAR(corpse.GetTransform().Position().y, 0.3f, 0.05f);
    body.SetKinematic(true);
    c.Seconds(0.2f);
    body.SetKinematic(false);
    c.Seconds(1.0f);
    EXPECT_NEAR(corpse.GetTransform().Position().y, 0.3f, 0.05f);
}

} // namespace
} // namespace crowdrig::test

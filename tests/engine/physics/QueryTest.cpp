#include "PhysicsTestContext.h"
#include "engine/physics/detail/ShapeTests.h"

#include <gtest/gtest.h>

#include <functional>

namespace crowdrig::test {
namespace {

constexpr uint32_t ALL = UINT32_MAX;

// Three boxes stacked along +z in front of the origin, on layers 1, 2 and 3; the middle one is a
// trigger.
class RayTest : public ::testing::Test, public PhysicsTestContext {
protected:
    void SetUp() override {
        Box(Object("near", {0, 0, 5}, 1), Vec3(1));
        Box(Object("middle", {0, 0, 3}, 2), Vec3(1), true);
        Box(Object("far", {0, 0, 10}, 3), Vec3(1));
        Sphere(Object("aside", {4, 0, 4}, 1), 0.5f);
    }
    std::string Cast(uint32_t mask, bool triggers, float maxDistance = 100) {
        RaycastHit hit;
        if (!physics.Raycast({0, 0, 0}, {0, 0, 1}, maxDistance, mask, hit, triggers)) {
            return "";
        }
        return hit.collider->Owner().Name();
    }
};

TEST_F(RayTest, HitsNearestOnItsMaskAndPassesThroughOthers) {
    struct Case {
        uint32_t mask;
        bool triggers;
        float maxDistance;
        const char* expected;
    };
    const Case cases[] = {
        {ALL, true, 100, "middle"},  // the trigger is nearest
        {ALL, false, 100, "near"},   // triggers left out
        {1u << 3, true, 100, "far"}, // only the far layer: through the two in front
        {(1u << 1) | (1u << 3), true, 100, "near"},
        {1u << 3, true, 9.0f, ""}, // beyond reach
        {1u << 4, true, 100, ""},  // nobody on that layer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cast(c.mask, c.triggers, c.maxDistance), c.expected) << "mask " << c.mask;
    }
}

TEST_F(RayTest, ReportsPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, 100, 1u << 1, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

TEST_F(RayTest, SeesAColliderWhereItWasJustMoved) {
    SceneObject& part = Object("part", {50, 0, 0}, 5);
    auto& collider = Box(part, Vec3(1, 2, 1));
    physics.StepPhysics(world, Time::FIXED_STEP);
    part.GetTransform().SetPosition({-7, 0, 7}); // placed by game code, no step in between
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({-7, 1, 7}, {0, -1, 0}, 2, 1u << 5, hit));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_FALSE(physics.Raycast({50, 1, 0}, {0, -1, 0}, 2, 1u << 5, hit));
}

// Floors of cells are 8 m tall and centred on y = 0, so their borders lie at y = 4 + 8k: a ray
// walking the cells finds a small target just across a border, going down, up, aslant or along
// it, with no length to spare.
TEST(RayFloorTest, FindsSmallTargetsJustAcrossTheBordersOfFloors) {
    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 target;
    };
    const Case cases[] = {
        {"down, just above a border", {0.5f, 20, 0.5f}, {0.5f, 4.3f, 0.5f}},
        {"down, just below a border", {0.5f, 20, 0.5f}, {0.5f, 3.7f, 0.5f}},
        {"up, just above a border", {0.3f, -12, 0.3f}, {0.3f, -3.7f, 0.3f}},
        {"aslant across two borders", {-6, 13, -6}, {1, 4.1f, 1}},
        {"along a border", {0, 4, 0.5f}, {9, 4, 0.5f}},
    };
    constexpr float RADIUS = 0.2f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestContext context;
        SceneObject& target = context.Object("target", c.target);
        context.Sphere(target, RADIUS);
        // Just long enough to reach it: a walk that enters the target's cell late stops short.
        const float distance = glm::length(c.target - c.origin) - RADIUS;
        RaycastHit hit;
        ASSERT_TRUE(context.physics.Raycast(c.origin, c.target - c.origin, distance + 0.05f, ALL, hit));
        EXPECT_EQ(&hit.collider->Owner(), &target);
        EXPECT_NEAR(hit.distance, distance, 1e-3f);
    }
}

TEST(OverlapTest, FindsCollidersOnItsMaskOnly) {
    PhysicsTestContext ctx;
    ctx.Sphere(ctx.Object("crowdA", {1, 0, 0}, 13), 0.3f);
    ctx.Capsule(ctx.Object("crowdB", {0, 0, 1.6f}, 13), 0.3f, 1.5f);
    ctx.Sphere(ctx.Object("crowdFar", {0, 0, 3}, 13), 0.3f);
    ctx.Box(ctx.Object("wall", {0, 0, -1}, 4), Vec3(1));
    std::vector<Collider*> found;
    ASSERT_EQ(ctx.physics.OverlapSphere({0, 0, 0}, 1.5f, 1u << 13, found), 2u);
    std::vector<std::string> names;
    for (Collider* c : found) {
        names.push_back(c->Owner().Name());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"crowdA", "crowdB"}));
    EXPECT_EQ(ctx.physics.OverlapSphere({0, 0, 0}, 1.5f, (1u << 13) | (1u << 4), found), 3u);
}

// Between steps the world changes under the queries: each must see it as it is now, through
// moves, new colliders and removed ones, one after another without a step.
TEST(OverlapTest, QueriesBetweenStepsSeeEveryChangeAtOnce) {
    PhysicsTestContext ctx;
    SceneObject& mover = ctx.Object("mover", {0, 0, 0}, 13);
    ctx.Sphere(mover, 0.3f);
    for (int i = 0; i < 100; ++i) { // enough neighbours that the grid matters
        ctx.Sphere(
            ctx.Object("still", {static_cast<float>(i % 10) * 3 + 20, 0, static_cast<float>(i / 10) * 3}, 13),
            0.3f);
    }
    ctx.Steps(1);
    std::vector<Collider*> found;
    const auto near = [&](const Vec3& at) { return ctx.physics.CheckSphere(at, 1, 1u << 13); };
    const auto count = [&](const Vec3& at) { return ctx.physics.OverlapSphere(at, 1, 1u << 13, found); };
    ASSERT_TRUE(near({0, 0, 0}));

    SceneObject* late = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 at;
        size_t expected;
    };
    const Step steps[] = {
        {"moved away: old place empty",
         [&] {
             mover.GetTransform().SetPosition({-10, 0, 0});
         },
         {0, 0, 0},
         0},
        {"moved away: new place holds it", [] {}, {-10, 0, 0}, 1},
        {"moved again before any step",
         [&] {
             mover.GetTransform().SetPosition({-10, 0, 8});
         },
         {-10, 0, 8},
         1},
        {"moved among the still ones",
         [&] {
             mover.GetTransform().SetPosition({20, 0, 0.5f});
         },
         {20, 0, 0},
         2},
        {"a new collider counts at once",
         [&] {
             late = &ctx.Object("late", {-5, 0, -5}, 13);
             ctx.Sphere(*late, 0.3f);
         },
         {-5, 0, -5},
         1},
        {"a switched off collider is gone at once", [&] { late->SetActive(false); }, {-5, 0, -5}, 0},
        {"everything moved: the grid is rebuilt",
         [&] {
             for (SceneObject* root : ctx.world.Roots()) {
                 root->GetTransform().Translate({0, 0, 100});
             }
         },
         {20, 0, 100.5f},
         2},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(count(step.at), step.expected) << step.what;
        EXPECT_EQ(near(step.at), step.expected > 0) << step.what;
    }
    ctx.Steps(1); // and the step agrees with the queries
    EXPECT_EQ(count({20, 0, 100.5f}), 2u);
    EXPECT_EQ(count({20, 0, 0}), 0u);
}

// A query places only the colliders of its own layers; the others must still be found where
// they are when a later query asks for their layer, and a layer change must count at once.
TEST(OverlapTest, AQueryOnOneLayerLeavesNoOtherLayerBehind) {
    constexpr int GROUND = 4;
    constexpr int CROWD = 13;
    PhysicsTestContext ctx;
    ctx.Box(ctx.Object("ground", {0, -5, 0}, GROUND), Vec3(1));
    SceneObject& walker = ctx.Object("walker", {0, 0, 0}, CROWD);
    ctx.Sphere(walker, 0.3f);
    ctx.Steps(1);
    struct Step {
        const char* what;
        std::function<void()> change;
        int layer;
        Vec3 at;
        bool expected;
    };
    const Step steps[] = {
        {"a ground query while the walker moves",
         [&] {
             walker.GetTransform().SetPosition({5, 0, 0});
         },
         GROUND,
         {0, -5, 0},
         true},
        {"the walker's layer then sees it moved", [] {}, CROWD, {5, 0, 0}, true},
        {"and not where it was", [] {}, CROWD, {0, 0, 0}, false},
        {"moved again, asked first on the ground layer",
         [&] {
             walker.GetTransform().SetPosition({9, 0, 0});
         },
         GROUND,
         {9, 0, 0},
         false},
        {"put on the ground layer, it is ground at once",
         [&] { walker.SetLayer(GROUND); },
         GROUND,
         {9, 0, 0},
         true},
        {"and no longer crowd", [] {}, CROWD, {9, 0, 0}, false},
        {"back on the emptied crowd layer, crowd again",
         [&] { walker.SetLayer(CROWD); },
         CROWD,
         {9, 0, 0},
         true},
        {"and no longer ground", [] {}, GROUND, {9, 0, 0}, false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(ctx.physics.CheckSphere(step.at, 1, 1u << step.layer), step.expected) << step.what;
    }
    // A trigger switch counts at once too, for queries that leave triggers out.
    walker.GetComponent<SphereCollider>()->SetTrigger(true);
    EXPECT_FALSE(ctx.physics.CheckSphere({9, 0, 0}, 1, 1u << CROWD, false));
    EXPECT_TRUE(ctx.physics.CheckSphere({9, 0, 0}, 1, 1u << CROWD, true));
    walker.GetComponent<SphereCollider>()->SetTrigger(false);
    EXPECT_TRUE(ctx.physics.CheckSphere({9, 0, 0}, 1, 1u << CROWD, false));
}

detail::WorldShape Place(Collider& c) {
    detail::WorldShape s;
    const Transform& t = c.GetTransform();
    c.PlaceShape(t.Position(), t.Rotation(), t.LossyScale(), s);
    return s;
}

// The exact tests behind every event and query, one pair of shapes per row.
TEST(ShapeOverlapTest, TouchesAndMisses) {
    PhysicsTestContext ctx;
    struct Case {
        const char* what;
        Vec3 offset; // of the second shape
        Vec3 euler;  // rotation of the second shape, degrees
        int kind;    // second shape: 0 sphere r 0.5, 1 capsule r 0.25 h 2 along y, 2 unit box
        bool overlaps;
    };
    const Case cases[] = {
        {"sphere beside face", {0.99f, 0, 0}, {0, 0, 0}, 0, true},
        {"sphere off corner", {0.9f, 0.9f, 0.9f}, {0, 0, 0}, 0, false},
        {"capsule lying across top", {0, 0.7f, 0}, {0, 0, 90}, 1, true},
        {"capsule just above", {0, 1.8f, 0}, {0, 0, 0}, 1, false},
        {"capsule tilted, ends low", {0, 1.2f, 0}, {0, 0, 45}, 1, true},
        {"capsule along an edge", {0.65f, 0.65f, 0}, {90, 0, 0}, 1, true},
        {"capsule past an edge", {0.7f, 0.7f, 0}, {90, 0, 0}, 1, false},
        {"box turned 45 reaches", {1.15f, 0, 0}, {0, 45, 0}, 2, true},
        {"box turned 45 misses", {1.25f, 0, 0}, {0, 45, 0}, 2, false},
        {"box over an edge, tilted", {0.9f, 0.9f, 0}, {0, 0, 45}, 2, false},
        {"box into an edge, tilted", {0.8f, 0.8f, 0}, {0, 0, 45}, 2, true},
    };
    SceneObject& base = ctx.Object("base", {0, 0, 0});
    auto& box = ctx.Box(base, Vec3(1));
    for (const Case& c : cases) {
        SceneObject& o = ctx.Object(c.what, c.offset);
        o.GetTransform().SetEulerAngles(c.euler);
        Collider* other = nullptr;
        if (c.kind == 0) {
            other = &ctx.Sphere(o, 0.5f);
        } else if (c.kind == 1) {
            other = &ctx.Capsule(o, 0.25f, 2);
        } else {
            other = &ctx.Box(o, Vec3(1));
        }
        EXPECT_EQ(detail::ShapesOverlap(Place(box), Place(*other)), c.overlaps) << c.what;
        EXPECT_EQ(detail::ShapesOverlap(Place(*other), Place(box)), c.overlaps) << c.what;
        o.SetActive(false);
    }
}

// A capsule's segment runs along its own axis wherever the object is turned and scaled.
TEST(CapsulePlacementTest, EndsLieWhereTheTransformCarriesThem) {
    struct Case {
        const char* what;
        int direction;
        Vec3 euler;
        float scale;
    };
    const Case cases[] = {
        {"along x, turned about y", 0, {0, 30, 0}, 1},
        {"along y, tipped over", 1, {80, 0, 20}, 1},
        {"along z, turned every way and scaled", 2, {15, -40, 65}, 2},
        {"along y, scaled down", 1, {0, 0, 45}, 0.5f},
    };
    PhysicsTestContext ctx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& o = ctx.Object(c.what, {1, 2, 3});
        o.GetTransform().SetEulerAngles(c.euler);
        o.GetTransform().SetLocalScale(Vec3(c.scale));
        CapsuleCollider& capsule = ctx.Capsule(o, 0.3f, 2);
        capsule.SetDirection(c.direction);
        capsule.SetCenter({0.1f, -0.2f, 0.4f});
        Vec3 axis{0};
        axis[c.direction] = 1 - 0.3f; // half the height less the radius
        const detail::WorldShape s = Place(capsule);
        const Transform& t = o.GetTransform();
        EXPECT_NEAR(glm::distance(s.p0, t.TransformPoint(capsule.Center() - axis)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(s.p1, t.TransformPoint(capsule.Center() + axis)), 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(s.radius, 0.3f * c.scale);
        o.SetActive(false);
    }
}

// A collider that only moved keeps its shape's turn and is shifted; every change that turns,
// scales or resizes it, on its own object or above it, must still place it anew.
TEST(CapsulePlacementTest, FollowsTurnsAndScalesThatComeAfterPlainMoves) {
    PhysicsTestContext ctx;
    SceneObject& parent = ctx.Object("parent", {0, 0, 0});
    SceneObject& child = ctx.world.CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    SceneObject& root = ctx.Object("root", {-20, 0, 0});
    CapsuleCollider& under = ctx.Capsule(child, 0.25f, 4);
    under.SetCenter({0, 1, 0});
    CapsuleCollider& own = ctx.Capsule(root, 0.25f, 4);
    own.SetCenter({0, 1, 0});
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    Transform& r = root.GetTransform();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"both placed", [] {}},
        {"both moved",
         [&] {
             p.SetPosition({0, 0, 2});
             r.SetPosition({-20, 0, 2});
         }},
        {"the parent turned",
         [&] {
             p.SetEulerAngles({0, 0, 90});
         }},
        {"the parent moved after its turn",
         [&] {
             p.SetPosition({3, 0, 2});
         }},
        {"the parent scaled", [&] { p.SetLocalScale(Vec3(2)); }},
        {"the child moved",
         [&] {
             c.SetLocalPosition({1, 1, 0});
         }},
        {"the child turned under a still parent",
         [&] {
             c.SetLocalEulerAngles({60, 0, 0});
         }},
        {"the root turned",
         [&] {
             r.SetEulerAngles({90, 0, 0});
         }},
        {"the root moved after its turn",
         [&] {
             r.SetPosition({-20, 5, 0});
         }},
        {"the root scaled", [&] { r.SetLocalScale(Vec3(0.5f)); }},
        {"both lengthened",
         [&] {
             under.SetHeight(6);
             own.SetHeight(6);
         }},
        {"both moved once more",
         [&] {
             p.SetPosition({3, -1, 2});
             r.SetPosition({-20, 5, 1});
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        for (const CapsuleCollider* capsule : {&under, &own}) {
            const Transform& t = capsule->GetTransform();
            const Vec3 reach{0, capsule->Height() * 0.5f, 0}; // to the far side of the end caps
            const Vec3 top = t.TransformPoint(capsule->Center() + reach);
            const Vec3 bottom = t.TransformPoint(capsule->Center() - reach);
            const Vec3 along = glm::normalize(top - bottom);
            EXPECT_TRUE(ctx.physics.CheckSphere(top - along * 0.05f, 0.02f, ALL)) << capsule->Owner().Name();
            EXPECT_TRUE(ctx.physics.CheckSphere(bottom + along * 0.05f, 0.02f, ALL))
                << capsule->Owner().Name();
            EXPECT_FALSE(ctx.physics.CheckSphere(top + along * 0.1f, 0.02f, ALL)) << capsule->Owner().Name();
        }
        ctx.Steps(1); // the step's own placing pass, as well as the queries'
    }
}

} // namespace
} // namespace crowdrig::test

/*
 * Checks how transforms combine through parents: local and world values, the kept world matrix,
 * reparenting and LookAt. The two tests of kept matrices run a table of changes and, after each,
 * compare LocalToWorldMatrix with a product rebuilt from the local matrices up the parent chain.
 * Their entries build on one another, so moving or dropping one alters what the later ones
 * exercise. Vectors are compared within a tolerance through ExpectNear.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace crowdrig {
namespace {

// The tolerance is absolute and applies to each component. Angles are not wrapped: 359.99 against
// 0 fails although the directions nearly agree.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, SettingOneEulerAngleKeepsTheOthers) {
    World world;
    Transform& t = world.CreateObject("node").GetTransform();
    t.SetLocalEulerAngles({10, 20, 0});
    // Reads all three angles, changes one and writes all three back, so the other two must survive
    // the round trip.
    Vec3 e = t.LocalEulerAngles();
    e.z = 30;
    t.SetLocalEulerAngles(e);
    ExpectNear(t.LocalEulerAngles(), {10, 20, 30});
}

TEST(Transform, WorldValuesComposeThroughParents) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(Vec3(2));
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // Local (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then moved
    // by 10 to x = 12.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0}); // +z turned to +x, scaled by 2
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), Vec3(2));
    // The same steps undone in reverse: 12 - 10 = 2 along x, turned back to z, divided by the
    // scale of 2 gives 1.
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // A world position is turned into a local one: 14 - 10 = 4 along the parent's forward, halved
    // by its scale to 2.
    child.GetTransform().SetPosition({14, 0, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 0, 2});
    child.GetTransform().SetPosition({10, 0, 4}); // the parent's -x
    ExpectNear(child.GetTransform().LocalPosition(), {-2, 0, 0});
}

// The world matrix is kept between asks; whatever changes above or on the leaf, the next ask
// must give exactly the product of the local matrices up the chain, as it is now.
TEST(Transform, AKeptWorldMatrixFollowsEveryChangeOnItsChain) {
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& other = world.CreateObject("other");
    SceneObject& mid = world.CreateObject("mid", &root);
    SceneObject& leaf = world.CreateObject("leaf", &mid);
    // Rebuilds the expected matrix without asking any kept one. It starts at the leaf and
    // multiplies each parent on the left, giving root * mid * leaf, and it follows Parent(), so it
    // adapts when the chain changes.
    const auto fresh = [&] {
        Mat4 m = leaf.GetTransform().LocalMatrix();
        for (const SceneObject* o = leaf.Parent(); o != nullptr; o = o->Parent()) {
            m = o->GetTransform().LocalMatrix() * m;
        }
        return m;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing yet", [] {}},
        {"the root moves",
         [&] {
             root.GetTransform().SetLocalPosition({3, 0, 0});
         }},
        {"the middle turns",
         [&] {
             mid.GetTransform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"the leaf grows", [&] { leaf.GetTransform().SetLocalScale(Vec3(2)); }},
        {"the middle is posed as a bone is",
         [&] {
             // Sets both values through one call, a separate way in that must refresh the leaf
             // just as the single setters do.
             mid.GetTransform().SetLocalPositionAndRotation({0, 1, 0}, QuatFromEuler({30, 0, 0}));
         }},
        {"the middle goes back to where its parent is",
         [&] { mid.GetTransform().SetLocalPositionAndRotation(Vec3(0), QUAT_IDENTITY); }},
        {"the root moves with the middle on its place",
         [&] {
             // The middle's local matrix is the identity here, so its world matrix equals the
             // root's. The leaf must still follow the root through it.
             root.GetTransform().SetLocalPosition({3, 1, 0});
         }},
        {"the root turns, then the middle moves, nothing asked between",
         [&] {
             // The second change finds the matrices below already out of date; the next ask must
             // include both changes.
             root.GetTransform().SetLocalEulerAngles({0, 0, 20});
             mid.GetTransform().SetLocalPosition({0, 0.5f, 0});
         }},
        {"the middle moves back to its parent's place",
         [&] { mid.GetTransform().SetLocalPosition(Vec3(0)); }},
        {"the root turns with the middle on its place",
         [&] {
             root.GetTransform().SetLocalEulerAngles({0, 0, 40});
         }},
        {"the middle leaves its parent's place",
         [&] {
             mid.GetTransform().SetLocalPosition({0, 2, 0});
         }},
        {"asked twice, nothing moved", [] {}},
        {"the middle gets another parent", [&] { mid.SetParent(&other, false); }},
        {"the new parent moves",
         [&] {
             other.GetTransform().SetLocalPosition({0, 5, 0});
         }},
        {"the old parent moves: no effect",
         [&] {
             // The root is no longer above the leaf, so neither the kept nor the rebuilt matrix
             // may pick this up.
             root.GetTransform().SetLocalPosition({9, 9, 9});
         }},
        {"the leaf is placed in world space",
         [&] {
             leaf.GetTransform().SetPosition({1, 2, 3});
         }},
    };
    for (const Change& change : changes) {
        change.apply();
        EXPECT_EQ(leaf.GetTransform().LocalToWorldMatrix(), fresh()) << change.what;
        // Asks the middle directly too, so a middle left behind is caught even when the leaf reads
        // right.
        EXPECT_EQ(mid.GetTransform().LocalToWorldMatrix() * leaf.GetTransform().LocalMatrix(), fresh())
            << change.what;
    }
    ExpectNear(leaf.GetTransform().Position(), {1, 2, 3});
}

// A change marks the kept matrices below it stale and stops at one already stale, so a chain
// asked only part of the way between changes must still read fresh at every depth.
TEST(Transform, KeptWorldMatricesStayFreshWhenAChainIsAskedPartWay) {
    World world;
    SceneObject& top = world.CreateObject("top");
    SceneObject& mid = world.CreateObject("mid", &top);
    SceneObject& low = world.CreateObject("low", &mid);
    SceneObject& leaf = world.CreateObject("leaf", &low);
    // A second branch under the middle, beside low and leaf, so that one branch can be asked while
    // the other stays stale.
    SceneObject& side = world.CreateObject("side", &mid);
    SceneObject* const chain[] = {&top, &mid, &low, &leaf, &side};
    const auto fresh = [](const SceneObject& o) {
        Mat4 m = o.GetTransform().LocalMatrix();
        for (const SceneObject* p = o.Parent(); p != nullptr; p = p->Parent()) {
            m = p->GetTransform().LocalMatrix() * m;
        }
        return m;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        SceneObject* asked; // the one object asked after the change
    };
    float turn = 0;
    // Adds 30 degrees on each call, giving 30, 60 and 90 over its three uses, so no turn repeats
    // the last one. The copies in the table share one angle because it is captured by reference.
    const auto turnTop = [&] { top.GetTransform().SetLocalEulerAngles({0, turn += 30, 0}); };
    const Step steps[] = {
        {"all asked once", [] {}, &leaf},
        {"the top turns, only the middle is asked", turnTop, &mid},
        {"the top turns again: the leaf below the asked middle", turnTop, &leaf},
        {"the low one moves, nothing below is asked",
         [&] {
             low.GetTransform().SetLocalPosition({0, 1, 0});
         },
         &low},
        {"the top turns: the leaf was still stale from before", turnTop, &side},
        {"the leaf moves under a stale parent",
         [&] {
             // The leaf is changed but the top is asked, so the leaf's new place stays unread when
             // the next step hangs the side branch under it.
             leaf.GetTransform().SetLocalPosition({2, 0, 0});
         },
         &top},
        {"the side branch joins the leaf", [&] { side.SetParent(&leaf, false); }, &side},
        {"the middle scales: both branches below it", [&] { mid.GetTransform().SetLocalScale(Vec3(3)); },
         &leaf},
    };
    for (const Step& step : steps) {
        step.change();
        // Asks a single object on purpose: asking brings the kept matrices on its chain up to
        // date, and asking the whole tree would wipe out the part-stale states these steps set up.
        EXPECT_EQ(step.asked->GetTransform().LocalToWorldMatrix(), fresh(*step.asked)) << step.what;
    }
    // The last step asked only the leaf, so this pass reads every object once, including those not
    // asked since their last change.
    for (const SceneObject* o : chain) {
        EXPECT_EQ(o->GetTransform().LocalToWorldMatrix(), fresh(*o)) << "at the end, " << o->Name();
    }
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
    World world;
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    b.GetTransform().SetLocalPosition({5, 0, 0});
    b.GetTransform().SetLocalEulerAngles({0, 45, 0});
    SceneObject& node = world.CreateObject("node", &a);
    node.GetTransform().SetLocalPosition({1, 2, 3});

    // With true the world placement is kept: "a" sits at the origin, so the node stays at (1, 2,
    // 3) unturned, although "b" is moved and turned by 45 degrees.
    node.SetParent(&b, true);
    ExpectNear(node.GetTransform().Position(), {1, 2, 3});
    ExpectNear(node.GetTransform().EulerAngles(), {0, 0, 0});

    // With false the local values are kept, so the node's place in the world may jump with each
    // change of parent while its local position does not.
    node.SetParent(&a, false);
    const Vec3 local = node.GetTransform().LocalPosition();
    node.SetParent(&b, false);
    ExpectNear(node.GetTransform().LocalPosition(), local);
    // The node joined "b" twice but must be listed there once, and "a" must have let go of it.
    EXPECT_EQ(b.ChildCount(), 1u);
    EXPECT_EQ(a.ChildCount(), 0u);
}

TEST(Transform, LookAtFacesTheTarget) {
    World world;
    Transform& t = world.CreateObject("eye").GetTransform();
    t.SetPosition({0, 0, 0});
    // The target lies straight behind the default forward of +z, a half turn. Forward comes out
    // with length 1 whatever the distance of 5, and up must not flip.
    t.LookAt({0, 0, -5});
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
}

} // namespace
} // namespace crowdrig

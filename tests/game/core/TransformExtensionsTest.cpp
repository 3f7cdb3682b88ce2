/*
 * Checks the transform helpers that change one rotation angle, turn towards a target, step along
 * x, and pick children by their active flag or at random. Each test builds a few objects in its
 * own world and compares the result with values worked out by hand. The movement test depends on a
 * tick made first, because the step length comes from the frame time.
 */
#include "game/core/TransformExtensions.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

using P = TransformExtensions::ParamType;

// Compares by angular difference with a small tolerance, as angles read back from a rotation can
// carry rounding or differ by a whole turn.
void ExpectAngles(const Vec3& actual, const Vec3& expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(DeltaAngle(actual[i], expected[i]), 0.0f, 1e-3f) << "axis " << i;
    }
}

TEST(TransformExtensions, SetLocalRotationChangesOneEulerAngleAndKeepsTheOthers) {
    World world;
    Transform& node = world.CreateObject("cursor").GetTransform();
    node.SetLocalEulerAngles({10, 20, 0});
    TransformExtensions::SetLocalRotation(node, P::Z, 30);
    ExpectAngles(node.LocalEulerAngles(), {10, 20, 30});
}

TEST(TransformExtensions, SetRotationWorksInWorldSpaceUnderARotatedParent) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalEulerAngles({0, 45, 0});
    Transform& child = world.CreateObject("child", &parent).GetTransform();
    child.SetLocalEulerAngles({15, 0, 0});
    // The parent already adds a yaw of 45, so a world yaw of 90 leaves the child with a local one
    // of 45. Writing 90 as the local angle would give 135 in the world.
    TransformExtensions::SetRotation(child, P::Y, 90);
    ExpectAngles(child.EulerAngles(), {15, 90, 0});
}

TEST(TransformExtensions, LookYToTargetTakesYAndWOfTheLookAndKeepsXAndZ) {
    World world;
    Transform& node = world.CreateObject("member").GetTransform();
    node.SetEulerAngles({0, 10, 0}); // x and z are 0: the result is a pure yaw
    // The target lies along +x, which is a yaw of 90 from +z. Its height of 3 also pitches the
    // look, but that scales y and w by the same factor, so the yaw they describe stays 90.
    TransformExtensions::LookYToTarget(node, {5, 3, 0});
    ExpectAngles(node.EulerAngles(), {0, 90, 0});

    const Quat before = node.Rotation();
    TransformExtensions::LookYToTarget(node, node.Position()); // nowhere to look: unchanged
    // Compared exactly, without a tolerance, because the rotation must not be written at all in
    // this case.
    EXPECT_EQ(node.Rotation(), before);
}

TEST(TransformExtensions, MoveXToTargetStepsAtMostSpeedTimesTheFrameStep) {
    World world;
    Transform& node = world.CreateObject("vehicle").GetTransform();
    node.SetPosition({0, 1, 2});
    // Sets the frame step to 0.5 seconds, which the calls below read from the world.
    world.Tick(0.5f);
    TransformExtensions::MoveXToTarget(node, {10, 7, 7}, 4); // 4 * 0.5 = 2 per call
    EXPECT_EQ(node.Position(), Vec3(2, 1, 2));
    // From x 2 only 1 is left to the target, less than the step of 2, so the node lands exactly on
    // 3. The target's y and z of 7 are ignored both times.
    TransformExtensions::MoveXToTarget(node, {3, 7, 7}, 4);
    EXPECT_EQ(node.Position(), Vec3(3, 1, 2)); // never past the target
}

TEST(TransformExtensions, ActiveChildHelpersSeeOnlyTheOwnFlagOfDirectChildren) {
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& a = world.CreateObject("a", &root);
    SceneObject& b = world.CreateObject("b", &root);
    SceneObject& c = world.CreateObject("c", &root);
    // Sits one level too deep to count: were it included, the active count below would be 3.
    world.CreateObject("grandchild", &c);
    a.SetActive(false);
    root.SetActive(false); // children keep their own flags

    const Transform& t = root.GetTransform();
    EXPECT_EQ(TransformExtensions::GetActiveChilds(t),
              (std::vector<Transform*>{&b.GetTransform(), &c.GetTransform()}));
    EXPECT_EQ(TransformExtensions::GetActiveChildCount(t), 2u);
    // The index runs over active children only, so 0 is b and 1 is c although c is the third
    // child; 2 is past the end and gives null.
    EXPECT_EQ(TransformExtensions::GetActiveChild(t, 1), &c.GetTransform());
    EXPECT_EQ(TransformExtensions::GetActiveChild(t, 2), nullptr);
    EXPECT_EQ(TransformExtensions::GetFirstActiveChild(t), &b.GetTransform());
    EXPECT_EQ(TransformExtensions::GetFirstActiveChild(b.GetTransform()), nullptr);
}

TEST(TransformExtensions, GetRandomChildReachesEveryChildAndNoneWithoutChildren) {
    World world;
    SceneObject& root = world.CreateObject("root");
    std::vector<int> hits(3, 0);
    for (int i = 0; i < 3; ++i) {
        world.CreateObject("c", &root);
    }
    // With three children, 300 draws give about 100 hits each, so a minimum of 50 leaves wide room
    // for chance while still catching a child that is hardly ever picked.
    for (int draw = 0; draw < 300; ++draw) {
        Transform* picked = TransformExtensions::GetRandomChild(root.GetTransform());
        ASSERT_NE(picked, nullptr);
        // The children share one name, so they are told apart by their position under the root.
        ++hits[picked->Owner().SiblingIndex()];
    }
    for (int h : hits) {
        EXPECT_GT(h, 50);
    }
    EXPECT_EQ(TransformExtensions::GetRandomChild(root.Child(0).GetTransform()), nullptr);
}

} // namespace
} // namespace crowdrig

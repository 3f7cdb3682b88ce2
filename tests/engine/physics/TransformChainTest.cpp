/*
 * Checks that splitting a transform chain into a world position, rotation and scale, and writing a
 * pose back into it, agree with the transforms themselves. Each test builds its own World with
 * parented objects, sets local or world values on them, then reads the last or just written object
 * through WorldPose. The first test compares that reading with TransformPoint, the other two with
 * the pose handed to SetWorldPose. In the last one a single ParentPose is carried through all the
 * writes, so their order matters.
 */
#include "engine/physics/detail/TransformChain.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace crowdrig::test {
namespace {

// Bounds the length of the difference, not each component, by 1e-4. A miss is reported without
// ending the test, so the remaining rows still run.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

// A collider's shape is placed from the pose WorldPose gives: whatever the chain above it, that
// pose must carry the object's local points where its world matrix does.
TEST(WorldPoseTest, PlacesLocalPointsWhereTheWorldMatrixDoes) {
    struct Link {
        Vec3 position;
        Vec3 euler;
        Vec3 scale;
    };
    struct Chain {
        const char* name;
        std::vector<Link> links; // root first; the last is the object asked about
    };
    // Each row can be expressed exactly as one position, rotation and scale. Under an unevenly
    // scaled parent the child turns only about an axis that keeps the result free of shear; a
    // slanted turn there would give a matrix that no such triple matches. In the stretched row the
    // child sits at (0, 3, 0), and its local point (0, 1, 0) lands at (0, 6, 0).
    const Chain chains[] = {
        {"a root", {{{1, 2, 3}, {0, 40, 0}, Vec3(1)}}},
        {"under a turned, moved parent",
         {{{5, 0, -2}, {0, 90, 0}, Vec3(1)}, {{1, 0, 0}, {30, 0, 0}, Vec3(1)}}},
        {"a deep bone chain",
         {{{0, 0, 10}, {0, 180, 0}, Vec3(1)},
          {{0, 1, 0}, {10, 0, 0}, Vec3(1)},
          {{0, 0.3f, 0}, {0, 0, 25}, Vec3(1)},
          {{0, 0.3f, 0}, {-15, 5, 0}, Vec3(1)},
          {{0.2f, 0.1f, 0}, {0, 0, 80}, Vec3(1)}}},
        {"under a uniformly scaled parent",
         {{{0, 1, 0}, {0, 45, 0}, Vec3(2)}, {{1, 0, 0}, {0, 0, 30}, Vec3(1)}}},
        {"with a stretched parent and own scale",
         {{{0, 0, 0}, {0, 0, 0}, {1, 3, 1}}, {{0, 1, 0}, {0, 60, 0}, {0.5f, 1, 2}}}},
        {"under a mirrored parent", {{{2, 0, 0}, {0, 30, 0}, {-1, 1, 1}}, {{1, 1, 0}, {0, 0, 20}, Vec3(1)}}},
        {"under a parent squashed flat",
         {{{0, 0, 0}, {0, 0, 0}, {1, 0, 1}}, {{1, 2, 3}, {0, 90, 0}, Vec3(1)}}},
    };
    // The origin tests the position alone, the unit points one scaled and turned axis each, and
    // the last point all three axes together.
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3f, -0.7f, 2}};
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.name);
        World world;
        SceneObject* parent = nullptr;
        for (const Link& link : chain.links) {
            SceneObject& o = world.CreateObject("link", parent);
            o.GetTransform().SetLocalPosition(link.position);
            o.GetTransform().SetLocalEulerAngles(link.euler);
            o.GetTransform().SetLocalScale(link.scale);
            // Leaves parent at the last link once the loop ends, which is the object asked about.
            parent = &o;
        }
        const Transform& t = parent->GetTransform();
        Vec3 position, scale;
        Quat rotation;
        detail::WorldPose(t, position, rotation, scale);
        for (const Vec3& p : points) {
            // Scale comes first, then the turn, then the shift; with uneven scale another order
            // would give a different point.
            ExpectNear(rotation * (scale * p) + position, t.TransformPoint(p), "a local point");
        }
        // The squashed parent flattens one axis to zero length, and the rotation must still come
        // out as a unit quaternion.
        EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
    }
}

// Bullet's poses are written back through SetWorldPose and read again through WorldPose.
TEST(WorldPoseTest, ReadsBackThePoseItWasSetTo) {
    World world;
    SceneObject& root = world.CreateObject("root");
    root.GetTransform().SetPosition({3, 1, -2});
    root.GetTransform().SetEulerAngles({0, 70, 10});
    root.GetTransform().SetLocalScale(Vec3(1.5f));
    SceneObject& bone = world.CreateObject("bone", &root);
    const Vec3 position{-1, 0.5f, 4};
    const Quat rotation = QuatFromEuler({20, -35, 50});
    detail::SetWorldPose(bone.GetTransform(), position, rotation);
    Vec3 readPosition, readScale;
    Quat readRotation;
    detail::WorldPose(bone.GetTransform(), readPosition, readRotation, readScale);
    ExpectNear(readPosition, position, "position");
    // A quaternion and its negative are the same turn, hence the absolute value. The tolerance
    // lets through about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(readRotation, rotation)), 1.0f, 1e-5f);
}

// The step writes a corpse's bodies parents first, and children of one parent right after each
// other share the split of that parent's pose: each write must still read back, whatever moved
// above it in between.
TEST(WorldPoseTest, ARunOfWritesReadsBackWhenParentsMoveBetween) {
    World world;
    SceneObject& root = world.CreateObject("root");
    root.GetTransform().SetPosition({1, 0, 2});
    root.GetTransform().SetLocalScale(Vec3(1.2f));
    SceneObject& hips = world.CreateObject("hips", &root);
    SceneObject& legL = world.CreateObject("legL", &hips);
    SceneObject& legR = world.CreateObject("legR", &hips);
    SceneObject& spine = world.CreateObject("spine", &hips);
    SceneObject& arm = world.CreateObject("arm", &spine);
    struct Write {
        SceneObject* object;
        Vec3 position;
        Vec3 euler;
    };
    // After the root moves, legL is written under the same hips as before, though the hips' world
    // pose has changed without a write of their own. The later hips write does the same to arm,
    // through spine, and to legR directly.
    const Write writes[] = {
        {&hips, {0, 1, 0}, {0, 30, 0}},         {&legL, {0.2f, 0.5f, 0}, {10, 0, 0}},
        {&legR, {-0.2f, 0.5f, 0}, {-10, 0, 5}}, {&root, {4, 0, -1}, {0, 90, 0}}, // moves all below
        {&legL, {4, 0.5f, -1}, {0, 0, 40}},     {&spine, {4, 1.5f, -1}, {5, 5, 5}},
        {&hips, {3, 1, -1}, {0, -20, 0}},       {&arm, {3.5f, 2, -1}, {0, 0, 80}},
        {&legR, {3, 0.5f, -1.2f}, {30, 0, 0}},
    };
    // Declared outside the loop so that what one write leaves in it reaches the next.
    detail::ParentPose kept;
    for (const Write& w : writes) {
        SCOPED_TRACE(w.object->Name());
        const Quat rotation = QuatFromEuler(w.euler);
        detail::SetWorldPose(w.object->GetTransform(), w.position, rotation, kept);
        Vec3 readPosition, readScale;
        Quat readRotation;
        // Read at once, since a later write to a parent carries this object away from the pose it
        // was given.
        detail::WorldPose(w.object->GetTransform(), readPosition, readRotation, readScale);
        ExpectNear(readPosition, w.position, "position");
        EXPECT_NEAR(std::abs(glm::dot(readRotation, rotation)), 1.0f, 1e-5f);
    }
}

} // namespace
} // namespace crowdrig::test

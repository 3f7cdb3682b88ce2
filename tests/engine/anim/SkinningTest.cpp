/*
 * Checks how bone transforms reach a skinned mesh, both when vertices are computed on the CPU by
 * SkinVertices or BakeMesh and when a renderer keeps a shared bind-pose mesh and changes its skin
 * matrices. The later tests tick small rigs and compare the renderer's pose count and matrices
 * with what the bones did, so that work can be skipped without drawing a stale pose. In each rig
 * the bones are placed before the bind pose is captured, because skin matrices are measured from
 * it.
 */
#include "engine/anim/AnimationController.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinVertices.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/world/WorldBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace crowdrig {
namespace {

// Compares by distance, because a turn by PI / 2 in floats leaves tiny remainders where exact
// arithmetic gives 0.
MATCHER_P(NearVec, expected, "") {
    return glm::length(arg - expected) < 1e-4f;
}

TEST(Skinning, VerticesFollowTheirBonesAndBlendBetweenThem) {
    World world;
    SceneObject& root = world.CreateObject("rig");
    root.GetTransform().SetLocalPosition({10, 0, 0}); // the mesh lives in the rig's space: no effect
    SceneObject& hips = world.CreateObject("Hips", &root);
    SceneObject& arm = world.CreateObject("Arm", &hips);
    hips.GetTransform().SetLocalPosition({0, 1, 0});
    arm.GetTransform().SetLocalPosition({1, 0, 0});
    Skeleton& skeleton = root.AddComponent<Skeleton>();
    skeleton.AddBone(hips, -1);
    skeleton.AddBone(arm, 0);
    // Captured after both bones are placed: the hips at (0, 1, 0) and the arm at (1, 1, 0) in the
    // rig's space. Capturing earlier would make the placing itself count as a deformation.
    skeleton.CaptureBindPose();

    SkinnedMeshData mesh;
    // A vertex on the hips, one at the arm's tip, one weighted half and half.
    mesh.positions = {{0, 1, 0}, {2, 1, 0}, {2, 1, 0}};
    mesh.normals = {{0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
    // A vertex has four bone slots. Index 0 also fills the unused ones, which is harmless because
    // their weight is 0.
    mesh.boneIndices = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    mesh.boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};

    // The caller sizes the outputs: one matrix per bone, one position and one normal per vertex.
    std::vector<Mat4> skin(2);
    std::vector<Vec3> positions(3);
    std::vector<Vec3> normals(3);
    skeleton.ComputeSkinMatrices(skin);
    SkinVertices(mesh, skin, positions, normals);
    EXPECT_THAT(positions[1], NearVec(Vec3(2, 1, 0))) << "the bind pose reproduces the mesh";

    // Raise the arm 90 degrees about z: its tip swings from +x to +y around the joint at x = 1.
    arm.GetTransform().SetLocalRotation(glm::angleAxis(PI / 2, Vec3(0, 0, 1)));
    // Raising the hips by 1 carries the arm's joint from (1, 1, 0) to (1, 2, 0). The tip, 1 along
    // x from the joint, now points up and lands at (1, 3, 0).
    hips.GetTransform().SetLocalPosition({0, 2, 0});
    skeleton.ComputeSkinMatrices(skin);
    SkinVertices(mesh, skin, positions, normals);
    EXPECT_THAT(positions[0], NearVec(Vec3(0, 2, 0)));
    EXPECT_THAT(positions[1], NearVec(Vec3(1, 3, 0)));
    // Normals take the bone's turn but not its shift: +y turned 90 degrees about z is -x.
    EXPECT_THAT(normals[1], NearVec(Vec3(-1, 0, 0)));
    // The hips alone would put this vertex at (2, 2, 0) and the arm alone at (1, 3, 0). Half of
    // each gives (1.5, 2.5, 0).
    EXPECT_THAT(positions[2], NearVec(Vec3(1.5f, 2.5f, 0))) << "linear blend of both bones";
}

TEST(Skinning, BakingIntoTheSameMeshAgainAllocatesNothing) {
    World world;
    SceneObject& root = world.CreateObject("rig");
    SceneObject& hips = world.CreateObject("Hips", &root);
    Skeleton& skeleton = root.AddComponent<Skeleton>();
    skeleton.AddBone(hips, -1);
    skeleton.CaptureBindPose();
    auto source = std::make_shared<SkinnedMeshData>();
    for (int i = 0; i < 300; ++i) {
        source->positions.push_back({static_cast<float>(i), 0, 0});
        source->normals.push_back({0, 1, 0});
        source->colors.push_back(COLOR_WHITE);
        source->boneIndices.push_back({0, 0, 0, 0});
        source->boneWeights.push_back({1, 0, 0, 0});
        source->indices.push_back(static_cast<uint32_t>(i));
    }
    SkinnedMeshRenderer& skinned = root.AddComponent<SkinnedMeshRenderer>();
    // No material is passed, as this test bakes and draws nothing.
    skinned.Setup(source, skeleton, nullptr);

    Mesh baked("baked");
    skinned.BakeMesh(baked); // the first bake sizes the mesh
    const uint64_t topology = baked.TopologyVersion();
    hips.GetTransform().SetLocalPosition({0, 1, 0});
    // Read after the bone is moved, so that the difference covers the two bakes and nothing else.
    const uint64_t before = AllocationCount();
    skinned.BakeMesh(baked);
    skinned.BakeMesh(baked);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(baked.TopologyVersion(), topology) << "a re-bake rewrites vertices in place";
    // The source vertices all have y = 0 and hang fully on the hips, which were raised by 1, so
    // any of them would do for this check.
    EXPECT_FLOAT_EQ(baked.positions[7].y, 1) << "and shows the new pose";
}

/// A one-bone rig whose bone a looping clip slides along x, with a skinned renderer drawing a
/// small mesh bound to it and a clip event at the half of each cycle.
struct SlidingRig {
    // Members are initialised in the order they are declared, not in the order of the initialiser
    // list. The root must stay ahead of the bone and the components, which are created from it.
    World& world;
    SceneObject& root;
    SceneObject& bone;
    Skeleton& skeleton;
    SkinnedMeshRenderer& skinned;
    AnimationController& controller;
    int events = 0;

    SlidingRig(World& w, const std::shared_ptr<const SkinnedMeshData>& source)
        : world(w), root(w.CreateObject("rig")), bone(w.CreateObject("Bone", &root)),
          skeleton(root.AddComponent<Skeleton>()), skinned(root.AddComponent<SkinnedMeshRenderer>()),
          controller(root.AddComponent<AnimationController>()) {
        skeleton.AddBone(bone, -1);
        skeleton.CaptureBindPose();
        skinned.Setup(source, skeleton, std::make_shared<Material>(COLOR_WHITE));
        auto clip = std::make_shared<AnimationClip>("Slide", 1.0f, true);
        BoneTrack& track = clip->AddTrack("Bone");
        track.times = {0, 1};
        // The bone covers 10 units in a 1 second cycle, so its x is ten times the cycle time: 2.5
        // after a quarter second.
        track.positions = {Vec3(0), Vec3(10, 0, 0)};
        track.rotations = {QUAT_IDENTITY, QUAT_IDENTITY};
        clip->AddEvent(0.5f, "Half");
        auto graph = std::make_shared<AnimatorGraph>();
        graph->AddState(0, "Slide", graph->AddClip(clip));
        controller.Setup(graph, skeleton);
        // The handler keeps a pointer to this rig, so the rig must stay at its address for as long
        // as the world ticks.
        controller.BindEvent("Half", [this] { ++events; });
    }
    /// Where the renderer would draw the bone now: the translation of its skin matrix.
    float DrawnX() const { return skinned.Renderer()->SkinMatrices().at(0)[3].x; }
};

// A triangle whose vertices hang fully on bone 0, so it fits any skeleton with at least one bone,
// including the two-bone rig further down.
std::shared_ptr<SkinnedMeshData> OneBoneTriangle() {
    auto source = std::make_shared<SkinnedMeshData>();
    source->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    source->normals.assign(3, {0, 0, 1});
    source->colors.assign(3, COLOR_WHITE);
    source->boneIndices.assign(3, {0, 0, 0, 0});
    source->boneWeights.assign(3, {1, 0, 0, 0});
    source->indices = {0, 1, 2};
    return source;
}

TEST(Skinning, RenderersOfOneSourceShareTheBindPoseMeshAndEachDrawsItsOwnPose) {
    World world;
    const auto source = OneBoneTriangle();
    SlidingRig a(world, source);
    SlidingRig b(world, source);
    ASSERT_NE(a.skinned.Renderer(), nullptr);
    const std::shared_ptr<Mesh>& mesh = a.skinned.Renderer()->GetMesh();
    EXPECT_EQ(mesh, b.skinned.Renderer()->GetMesh()) << "one mesh: one instanced draw";
    ASSERT_TRUE(mesh->IsSkinned());
    EXPECT_EQ(mesh->positions, source->positions) << "the GPU poses it: the mesh stays in the bind pose";

    // Starts b half a cycle ahead. After 0.25 seconds a is at 0.25 of the cycle and b at 0.75,
    // giving x = 2.5 and 7.5. The tolerance of 0.3 is wider than one 1/60 second frame, which
    // moves the bone about 0.17.
    b.controller.Play("Slide", 0, 0.5f);
    world.TickSeconds(0.25f);
    EXPECT_NEAR(a.DrawnX(), 2.5f, 0.3f);
    EXPECT_NEAR(b.DrawnX(), 7.5f, 0.3f);
    EXPECT_EQ(mesh->positions, source->positions) << "posing never writes the shared vertices";
}

TEST(Skinning, APoseIsTakenOnlyOnTheRenderersFramesWhileTimeAndEventsRunEveryFrame) {
    struct Case {
        const char* intent;
        int interval;
        bool visible;
        int posesIn30Frames;
    };
    const Case cases[] = {
        {"drawn every frame", 1, true, 30},
        {"one frame in three", 3, true, 10},
        {"hidden: never posed", 1, false, 0},
    };
    for (const Case& c : cases) {
        World world;
        SlidingRig rig(world, OneBoneTriangle());
        // 30 is a multiple of 3, so one frame in three gives 10 poses whichever frame of the three
        // the renderer takes.
        rig.skinned.SetSkinInterval(c.interval);
        rig.skinned.Renderer()->SetVisible(c.visible);
        // Gets the first frame's pose out of the way, so that the counts below hold just the 30
        // measured frames.
        world.Tick();
        const uint64_t before = rig.skinned.SkinCount();
        const float boneBefore = rig.bone.GetTransform().LocalPosition().x;
        // 30 frames of 1/30 second make one full cycle. With the first tick the clip stands just
        // past 1 second, so the event at 0.5 has been passed once and the next, at 1.5, has not.
        for (int f = 0; f < 30; ++f) {
            world.Tick(1.0f / 30);
        }
        EXPECT_EQ(rig.skinned.SkinCount() - before, static_cast<uint64_t>(c.posesIn30Frames)) << c.intent;
        EXPECT_EQ(rig.events, 1) << c.intent << ": the clip's event still fires once a second";
        // The state's time is not wrapped at the clip's length: after one whole cycle it reads a
        // little over 1, not a little over 0.
        EXPECT_NEAR(rig.controller.StateTime(), Time::HEADLESS_FRAME + 1.0f, 0.01f)
            << c.intent << ": time runs on";
        if (c.posesIn30Frames == 0) {
            // Compared exactly, since a bone that no pose has written must still hold the very
            // same value.
            EXPECT_EQ(rig.bone.GetTransform().LocalPosition().x, boneBefore)
                << c.intent << ": no pose is built for a mesh nobody sees";
        }
    }
}

// The renderer skips a pose when no bone was stamped since the last one it took: whatever moves
// a bone (the animation, a ragdoll, the game), the drawn matrices must be the skeleton's own.
TEST(Skinning, AStillPoseIsNotTakenAgainAndAnyMovedBoneIsPickedUp) {
    // Each case changes the rig through its three objects and names how many new poses that may
    // cost.
    struct Case {
        const char* intent;
        std::function<void(SceneObject& rig, SceneObject& hips, SceneObject& arm)> change;
        int poses;
    };
    const Case cases[] = {
        {"nothing moves", [](SceneObject&, SceneObject&, SceneObject&) {}, 0},
        {"the rig's object moves: the mesh's own space, no new pose",
         [](SceneObject& rig, SceneObject&, SceneObject&) {
             // Skin matrices are relative to the rig's object, so moving it leaves them as they
             // were.
             rig.GetTransform().SetLocalPosition({5, 0, 0});
         },
         0},
        {"a bone is set to the place it has: stamped, same matrices",
         [](SceneObject&, SceneObject& hips, SceneObject&) {
             // A stamp alone must not count as a new pose: the bone was written, but the matrices
             // come out equal.
             hips.GetTransform().SetLocalPosition(hips.GetTransform().LocalPosition());
         },
         0},
        {"the outer bone turns",
         [](SceneObject&, SceneObject&, SceneObject& arm) {
             arm.GetTransform().SetLocalRotation(glm::angleAxis(PI / 2, Vec3(0, 0, 1)));
         },
         1},
        {"the inner bone moves: both matrices follow",
         [](SceneObject&, SceneObject& hips, SceneObject&) {
             // The arm hangs on the hips and moves with them, yet this is one pose, as the count
             // goes by frame and not by bone.
             hips.GetTransform().SetLocalPosition({0, 3, 0});
         },
         1},
    };
    for (const Case& c : cases) {
        World world;
        SceneObject& rig = world.CreateObject("rig");
        SceneObject& hips = world.CreateObject("Hips", &rig);
        SceneObject& arm = world.CreateObject("Arm", &hips);
        hips.GetTransform().SetLocalPosition({0, 1, 0});
        arm.GetTransform().SetLocalPosition({1, 0, 0});
        Skeleton& skeleton = rig.AddComponent<Skeleton>();
        skeleton.AddBone(hips, -1);
        skeleton.AddBone(arm, 0);
        skeleton.CaptureBindPose();
        SkinnedMeshRenderer& skinned = rig.AddComponent<SkinnedMeshRenderer>();
        skinned.Setup(OneBoneTriangle(), skeleton, std::make_shared<Material>(COLOR_WHITE));
        // The pose taken after setup falls into this tick and so stays out of the count.
        world.Tick();
        const uint64_t before = skinned.SkinCount();

        c.change(rig, hips, arm);
        world.Tick();
        // The second tick shows that a change is paid for once: a renderer that kept posing
        // afterwards would count 2.
        world.Tick(); // still, the frame after
        EXPECT_EQ(skinned.SkinCount() - before, static_cast<uint64_t>(c.poses)) << c.intent;
        std::vector<Mat4> expected(2);
        skeleton.ComputeSkinMatrices(expected);
        // Compared exactly with matrices computed afresh, so a pose skipped by mistake shows up
        // here even where the count is right. Both bones are compared, although the triangle uses
        // just the first.
        EXPECT_EQ(skinned.Renderer()->SkinMatrices(), expected) << c.intent;
    }
}

// Skin matrices only feed pictures: a renderer that draws nothing gets none computed, while the
// poses still count and the bones still move; a world without a renderer keeps getting them.
TEST(Skinning, NoMatricesAreComputedForARendererThatDrawsNothing) {
    struct Case {
        const char* intent;
        bool nullBackend;
        bool matricesFollow;
    };
    const Case cases[] = {
        {"no renderer in the world", false, true},
        {"the null backend", true, false},
    };
    for (const Case& c : cases) {
        World world;
        // The backend is installed before the rig is made, so the renderer has it from its first
        // frame.
        if (c.nullBackend) {
            WorldBuilder(world).Render(std::make_unique<NullRenderBackend>());
        }
        SlidingRig rig(world, OneBoneTriangle());
        world.Tick();
        // Taken after the first tick as the value to compare with. With the null backend it must
        // stay exactly this while the bone slides on.
        const float setUp = rig.DrawnX();
        const uint64_t before = rig.skinned.SkinCount();
        world.TickSeconds(0.5f);
        // Half a second at 1/60 second per frame is 30 frames. The bone then stands near x = 5,
        // well past the 4 asked for below.
        EXPECT_EQ(rig.skinned.SkinCount() - before, 30u) << c.intent << ": every frame's pose counts";
        EXPECT_GT(rig.bone.GetTransform().LocalPosition().x, 4.0f) << c.intent << ": the bone slides";
        EXPECT_EQ(rig.DrawnX() != setUp, c.matricesFollow) << c.intent;
    }
}

} // namespace
} // namespace crowdrig

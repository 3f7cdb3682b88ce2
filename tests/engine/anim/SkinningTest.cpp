#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinVertices.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/render/Mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace crowdrig {
namespace {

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
    skeleton.CaptureBindPose();

    SkinnedMeshData mesh;
    // A vertex on the hips, one at the arm's tip, one weighted half and half.
    mesh.positions = {{0, 1, 0}, {2, 1, 0}, {2, 1, 0}};
    mesh.normals = {{0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
    mesh.boneIndices = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    mesh.boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};

    std::vector<Mat4> skin(2);
    std::vector<Vec3> positions(3);
    std::vector<Vec3> normals(3);
    skeleton.ComputeSkinMatrices(skin);
    SkinVertices(mesh, skin, positions, normals);
    EXPECT_THAT(positions[1], NearVec(Vec3(2, 1, 0))) << "the bind pose reproduces the mesh";

    // Raise the arm 90 degrees about z: its tip swings from +x to +y around the joint at x = 1.
    arm.GetTransform().SetLocalRotation(glm::angleAxis(PI / 2, Vec3(0, 0, 1)));
    hips.GetTransform().SetLocalPosition({0, 2, 0});
    skeleton.ComputeSkinMatrices(skin);
    SkinVertices(mesh, skin, positions, normals);
    EXPECT_THAT(positions[0], NearVec(Vec3(0, 2, 0)));
    EXPECT_THAT(positions[1], NearVec(Vec3(1, 3, 0)));
    EXPECT_THAT(normals[1], NearVec(Vec3(-1, 0, 0)));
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
    skinned.Setup(source, skeleton, nullptr);

    Mesh baked("baked");
    skinned.BakeMesh(baked); // the first bake sizes the mesh
    const uint64_t topology = baked.TopologyVersion();
    hips.GetTransform().SetLocalPosition({0, 1, 0});
    const uint64_t before = AllocationCount();
    skinned.BakeMesh(baked);
    skinned.BakeMesh(baked);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(baked.TopologyVersion(), topology) << "a re-bake rewrites vertices in place";
    EXPECT_FLOAT_EQ(baked.positions[7].y, 1) << "and shows the new pose";
}

} // namespace
} // namespace crowdrig

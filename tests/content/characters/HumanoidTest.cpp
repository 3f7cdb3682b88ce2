/*
 * Checks the generated humanoid from its geometry up to its animation. The mesh tests hold the
 * builder to triangle budgets, normalised skin weights, outward winding and corner sharing that
 * loses nothing. The fixture tests then build a complete enemy and drive its controller through
 * world ticks, looking at states, events, child objects and the baked skin. No renderer is set up,
 * so all of it works on data alone.
 */
#include "content/characters/HumanoidBones.h"
#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidFactory.h"
#include "content/characters/HumanoidGraphs.h"
#include "content/characters/HumanoidMesh.h"
#include "content/characters/SkinnedMeshBuilder.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace crowdrig {
namespace {

// One body size with its triangle budget. The limit is exclusive: a mesh with exactly maxTriangles
// fails.
struct Size {
    const char* name;
    HumanoidProportions proportions;
    size_t maxTriangles;
};

// Small members are drawn by the hundred; the others may spend more.
const Size SIZES[] = {
    {"small", HumanoidProportions::SmallCrowd(), 500},
    {"enemy", HumanoidProportions::Enemy(), 800},
    {"boss", HumanoidProportions::Boss(), 1000},
    {"player", HumanoidProportions::Player(), 1000},
};

TEST(HumanoidMesh, StaysInBudgetWithSoundSkinWeights) {
    for (const Size& size : SIZES) {
        for (FaceStyle face :
             {FaceStyle::Neutral, FaceStyle::Angry, FaceStyle::Happy, FaceStyle::Surprised}) {
            const auto mesh = HumanoidMesh::Build(size.proportions, face);
            EXPECT_LT(mesh->TriangleCount(), size.maxTriangles) << size.name;
            for (size_t v = 0; v < mesh->VertexCount(); ++v) {
                // The four weights have to add up to 1, since a smaller or larger sum would shrink
                // or stretch the vertex when its bones are blended.
                const Vec4 w = mesh->boneWeights[v];
                ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << size.name;
                // All the index slots are checked, including those with zero weight, because an
                // index past the skeleton could still be used for a lookup.
                for (uint8_t bone : mesh->boneIndices[v]) {
                    ASSERT_LT(bone, HUMANOID_BONE_COUNT);
                }
            }
        }
    }
}

TEST(SkinnedMeshBuilder, EveryShapeFacesOutward) {
    // Culling keeps front faces only: an inside-out shape would vanish on screen.
    const auto bind = [](const Vec3&) { return SkinBinding::Rigid(0); };
    SkinnedMeshBuilder sphere, capsule, box;
    sphere.AddSphere(Vec3(0), Vec3(1, 2, 1), 7, 5, COLOR_WHITE, bind);
    capsule.AddCapsule({0, -1, 0}, {0, 1, 0}, 0.5f, 5, 2, COLOR_WHITE, bind);
    box.AddBox(Vec3(0), Vec3(1, 0.5f, 2), QuatFromEuler({10, 20, 30}), COLOR_WHITE, bind);
    for (SkinnedMeshBuilder* b : {&sphere, &capsule, &box}) {
        const auto& d = b->Data();
        ASSERT_GT(d.TriangleCount(), 0u);
        // Before corners are shared, the positions lie in triangle order, three per face, so
        // stepping by three visits whole triangles.
        for (size_t i = 0; i + 2 < d.positions.size(); i += 3) {
            // The shapes are convex and centred on the origin, so the vector to a face's centroid
            // points outward and can stand in for the expected direction.
            const Vec3 centroid = (d.positions[i] + d.positions[i + 1] + d.positions[i + 2]) / 3.0f;
            // The cross product follows the winding order. For corners (1,0,0), (0,1,0), (0,0,1)
            // it is (1,1,1), whose dot product with the centroid is 1, so the face is outward;
            // swapping two corners gives -1.
            const Vec3 wound =
                glm::cross(d.positions[i + 1] - d.positions[i], d.positions[i + 2] - d.positions[i]);
            EXPECT_GT(glm::dot(wound, centroid), 0) << "triangle " << i / 3;
            EXPECT_GT(glm::dot(d.normals[i], centroid), 0);
        }
    }
}

TEST(SkinnedMeshBuilder, SharedCornersKeepEveryFaceItsPlaceColourAndBones) {
    // A waist blended between two bones, two colours meeting on one sphere, a box on another bone.
    const auto blend = [](const Vec3& at) {
        // Maps heights from -0.5 to 0.5 onto 0 to 1. At y = -0.25, t is 0.25 and the weights are
        // 0.75 for bone 0 and 0.25 for bone 1; at or beyond the ends one bone takes the whole
        // vertex.
        const float t = std::clamp(at.y + 0.5f, 0.0f, 1.0f);
        return t <= 0 || t >= 1 ? SkinBinding::Rigid(t < 0.5f ? 0 : 1)
                                : SkinBinding{{0, 1, 0, 0}, {1 - t, t, 0, 0}};
    };
    const auto rigid = [](int bone) { return [bone](const Vec3&) { return SkinBinding::Rigid(bone); }; };
    SkinnedMeshBuilder builder;
    builder.AddCapsule({0, -1, 0}, {0, 1, 0}, 0.5f, 6, 2, COLOR_WHITE, blend);
    builder.AddSphere({0, 2, 0}, Vec3(0.5f), 6, 4, COLOR_WHITE, rigid(1));
    builder.AddSphere({0, 2, 0}, Vec3(0.5f), 6, 4, COLOR_BLACK, rigid(1)); // the same place, another colour
    builder.AddBox({1, 0, 0}, Vec3(0.2f), QUAT_IDENTITY, COLOR_WHITE, rigid(2));
    // This has to be a copy: ShareCorners changes the builder's own data, and the old state is
    // needed for the comparison.
    const SkinnedMeshData before = builder.Data();
    builder.ShareCorners();
    const SkinnedMeshData& after = builder.Data();

    ASSERT_EQ(after.TriangleCount(), before.TriangleCount());
    EXPECT_LT(after.VertexCount() * 2, before.VertexCount()) << "most corners are shared";
    // Sharing may renumber vertices but must keep the order of corners, so entry i of both index
    // lists names the same corner. The two spheres in one place would fail the colour check if
    // corners were merged by position alone.
    for (size_t i = 0; i < before.indices.size(); ++i) {
        const uint32_t was = before.indices[i];
        const uint32_t is = after.indices[i];
        ASSERT_EQ(after.positions[is], before.positions[was]) << "corner " << i;
        ASSERT_EQ(after.colors[is], before.colors[was]) << "corner " << i;
        ASSERT_EQ(after.boneIndices[is], before.boneIndices[was]) << "corner " << i;
        ASSERT_EQ(after.boneWeights[is], before.boneWeights[was]) << "corner " << i;
    }
    for (const Vec3& n : after.normals) {
        ASSERT_EQ(n, Vec3(0)) << "a shared corner leaves the shading to each face";
    }
}

/// An enemy model with its controller, driven tick by tick.
struct EnemyFixture : ::testing::Test {
    // Members are initialised in the order they are declared: the model needs the world and the
    // proportions, and the controller reference needs the model. Reordering them would break
    // construction.
    World world;
    HumanoidProportions proportions = HumanoidProportions::Enemy();
    SceneObject& model =
        HumanoidFactory::Build(world, {"Enemy",
                                       proportions,
                                       {Color::FromHex(0xF24B4B), FaceStyle::Angry, true, true},
                                       HumanoidGraphs::Enemy(proportions)});
    AnimationController& controller = *model.GetComponent<AnimationController>();
};

TEST_F(EnemyFixture, AttackLandsOneBlowThenRunsOn) {
    int blows = 0;
    // The handler is bound before the attack is played, so no blow can go uncounted.
    controller.BindEvent(HumanoidClips::ATTACK_EVENT, [&] { ++blows; });
    controller.SetBool("Idle", false);
    controller.SetBool("Running", true);
    world.TickSeconds(0.3f);
    EXPECT_TRUE(controller.IsInState("Running"));
    controller.Play("Attack");
    // The time has to cover the whole attack and the way back to Running, as both are checked
    // afterwards. A clip that looped or fired its event twice would raise the count above one.
    world.TickSeconds(1.5f);
    EXPECT_EQ(blows, 1) << "either attack variant lands exactly one blow";
    EXPECT_TRUE(controller.IsInState("Running"));
}

TEST_F(EnemyFixture, ModelCarriesCrownAndOneActiveFace) {
    SceneObject* faces = model.FindChild("Faces");
    ASSERT_NE(faces, nullptr);
    int active = 0;
    for (SceneObject* face : faces->Children()) {
        active += face->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 1);
    EXPECT_NE(model.FindChild("Crown"), nullptr);
}

TEST_F(EnemyFixture, RunningMovesTheSkinnedMesh) {
    auto* skinned = model.GetComponent<SkinnedMeshRenderer>();
    Mesh before("before");
    // Baked before any tick, this is the reference pose for the comparison below.
    skinned->BakeMesh(before);
    controller.SetBool("Idle", false);
    controller.SetBool("Running", true);
    world.TickSeconds(0.4f);
    Mesh after("after");
    skinned->BakeMesh(after);
    float moved = 0;
    for (size_t i = 0; i < after.positions.size(); ++i) {
        // Keeps the largest distance any single vertex travelled. Both bakes come from the same
        // mesh, so equal indices mean the same vertex.
        moved = std::max(moved, glm::length(after.positions[i] - before.positions[i]));
    }
    EXPECT_GT(moved, 0.05f) << "limbs swing when running";
    EXPECT_LT(moved, 1.0f) << "nothing flies off";
}

} // namespace
} // namespace crowdrig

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

#include <cmath>

namespace crowdrig {
namespace {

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
                const Vec4 w = mesh->boneWeights[v];
                ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << size.name;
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
        for (size_t i = 0; i + 2 < d.positions.size(); i += 3) {
            const Vec3 centroid = (d.positions[i] + d.positions[i + 1] + d.positions[i + 2]) / 3.0f;
            const Vec3 wound =
                glm::cross(d.positions[i + 1] - d.positions[i], d.positions[i + 2] - d.positions[i]);
            EXPECT_GT(glm::dot(wound, centroid), 0) << "triangle " << i / 3;
            EXPECT_GT(glm::dot(d.normals[i], centroid), 0);
        }
    }
}

/// An enemy model with its controller, driven tick by tick.
struct EnemyFixture : ::testing::Test {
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
    controller.BindEvent(HumanoidClips::ATTACK_EVENT, [&] { ++blows; });
    controller.SetBool("Idle", false);
    controller.SetBool("Running", true);
    world.TickSeconds(0.3f);
    EXPECT_TRUE(controller.IsInState("Running"));
    controller.Play("Attack");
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
    skinned->BakeMesh(before);
    controller.SetBool("Idle", false);
    controller.SetBool("Running", true);
    world.TickSeconds(0.4f);
    Mesh after("after");
    skinned->BakeMesh(after);
    float moved = 0;
    for (size_t i = 0; i < after.positions.size(); ++i) {
        moved = std::max(moved, glm::length(after.positions[i] - before.positions[i]));
    }
    EXPECT_GT(moved, 0.05f) << "limbs swing when running";
    EXPECT_LT(moved, 1.0f) << "nothing flies off";
}

} // namespace
} // namespace crowdrig

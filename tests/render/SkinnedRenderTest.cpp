#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/render/GlFlavourTest.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

namespace crowdrig {
namespace {

/// Skinned boxes drawn through the GPU path on desktop GL and on GLES: each must show where its
/// own pose puts it, not where its vertices were modelled.
class SkinnedRender : public GlSceneTest {};

TEST_P(SkinnedRender, EachInstanceShowsItsOwnPoseAndBlendsBetweenBones) {
    SceneObject& eye = world->CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 2, -12});
    eye.GetTransform().LookAt({0, 2, 0});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearMode(CameraClear::SolidColor);
    camera.SetBackgroundColor(COLOR_BLACK);

    // A box modelled at the origin; bone 0 stays put, the other bone lifts by its pose.
    const auto skinTo = [](Vec4 weights, float bone) {
        std::shared_ptr<Mesh> m = MeshBuilder::Box({1, 1, 1});
        m->boneIndices.assign(m->VertexCount(), Vec4(0, bone, 0, 0));
        m->boneWeights.assign(m->VertexCount(), weights);
        return m;
    };
    auto unlit = std::make_shared<Material>(Color::FromHex(0xFF2020), false);
    struct Case {
        const char* intent;
        Vec4 weights;
        int bone;    // the lifting bone
        float x;     // where the instance stands
        float lift;  // the lifting bone's pose
        float shown; // the height the box must show at
    };
    const Case cases[] = {
        {"all on bone 1", {0, 1, 0, 0}, 1, -3, 3, 3},
        {"half on each bone", {0.5f, 0.5f, 0, 0}, 1, 0, 4, 2},
        {"a second instance of the first mesh, its own pose", {0, 1, 0, 0}, 1, 3, 1, 1},
        // 342 bones of three texels cross the bone texture's first row of 1,024.
        {"a bone whose rows cross into the texture's second row", {0, 1, 0, 0}, 341, -1.5f, 5.5f, 5.5f},
    };
    std::shared_ptr<Mesh> fullyOnBone1 = skinTo(cases[0].weights, 1);
    for (const Case& c : cases) {
        SceneObject& o = world->CreateObject("figure");
        o.GetTransform().SetPosition({c.x, 0, 0});
        const bool shared = c.weights.y == 1 && c.bone == 1;
        auto& r = o.AddComponent<MeshRenderer>(
            shared ? fullyOnBone1 : skinTo(c.weights, static_cast<float>(c.bone)), unlit);
        r.SkinMatrices().assign(static_cast<size_t>(c.bone) + 1, Mat4(1));
        r.SkinMatrices().back() = glm::translate(Mat4(1), Vec3(0, c.lift, 0));
    }
    render->SetCaptureFrames(true);
    render->RequestScreenshot(
        test::ScreenshotWindow::ShotFile(std::string("skinned-") + (GetParam() ? "gles" : "gl") + ".png"));
    world->Tick();
    ASSERT_GT(render->CapturedSize().x, 0);
    EXPECT_EQ(render->LastFrameStats().batches, 3) << "three meshes: three draws for four figures";
    for (const Case& c : cases) {
        EXPECT_GT(PixelAt({c.x, c.shown, 0}).r, 0.8f) << c.intent << ": the box shows where it is posed";
        EXPECT_LT(PixelAt({c.x, c.shown - 0.9f, 0}).r, 0.2f) << c.intent << ": and not below it";
    }
}

INSTANTIATE_TEST_SUITE_P(Flavours, SkinnedRender, ::testing::Values(false, true), FlavourName);

} // namespace
} // namespace crowdrig

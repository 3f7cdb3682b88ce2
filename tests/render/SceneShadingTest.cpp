/*
 * Checks the colours the scene shader gives to surfaces, by reading single pixels where known
 * world points land. One test draws a box with proper normals beside one without and compares them
 * face by face, so no brightness has to be written down. The other sets textured and plain
 * materials side by side and compares against exact products of texture and colour. Both use a
 * black background and no fog, so a pixel holds the surface's colour alone, and both run once per
 * GL flavour.
 */
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/render/GlFlavourTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace crowdrig {
namespace {

/// How the scene shader colours a surface, in each GL flavour.
class SceneShading : public GlSceneTest {};

// Rebuilds a mesh with one vertex per distinct position and zero normals, keeping the order of the
// triangles. Positions are matched by exact float equality, so corners that differ by rounding
// stay apart. A box with four corners on each of six faces goes from 24 vertices to 8.
std::shared_ptr<Mesh> SharedCorners(const Mesh& faceted) {
    auto shared = std::make_shared<Mesh>("shared corners");
    std::map<std::tuple<float, float, float>, uint32_t> corners;
    for (uint32_t index : faceted.indices) {
        const Vec3& p = faceted.positions[index];
        // The size before the push is the index the new corner will get. For a position already
        // seen, try_emplace leaves the map alone and returns the earlier index.
        const auto [at, added] =
            corners.try_emplace({p.x, p.y, p.z}, static_cast<uint32_t>(shared->positions.size()));
        if (added) {
            shared->positions.push_back(p);
            // One normal per position keeps the two arrays the same length.
            shared->normals.emplace_back(0);
        }
        shared->indices.push_back(at->second);
    }
    return shared;
}

// The same box twice: with a normal on every face's own corners, and with its eight corners
// shared between faces and no normals (zero), as the characters are stored. The shader must
// shade the second by each face's plane, exactly as the first.
TEST_P(SceneShading, CornersWithoutNormalsAreShadedByTheirFace) {
    SceneObject& eye = world->CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 5, -14});
    eye.GetTransform().LookAt({0, 0, 0});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearMode(CameraClear::SolidColor);
    camera.SetBackgroundColor(COLOR_BLACK);
    render->Settings().fogEnabled = false;
    // Slanted along all three axes, so the visible faces catch different amounts of light; the
    // spread check at the end needs that.
    render->Settings().lightDirection = glm::normalize(Vec3(0.6f, -0.7f, 0.4f));

    const std::shared_ptr<Mesh> faceted = MeshBuilder::Box({2, 2, 2});
    const std::shared_ptr<Mesh> shared = SharedCorners(*faceted);
    ASSERT_EQ(shared->VertexCount(), 8u);
    auto lit = std::make_shared<Material>(Color::FromHex(0xC0C0C0));
    // Turns two side faces toward the camera, which sees the top as well from its raised position.
    const Quat turn = QuatFromEuler({0, 35, 0});
    for (float x : {-1.6f, 1.6f}) {
        SceneObject& o = world->CreateObject(x < 0 ? "faceted" : "shared");
        o.GetTransform().SetPosition({x, 0, 0});
        o.GetTransform().SetRotation(turn);
        o.AddComponent<MeshRenderer>(x < 0 ? faceted : shared, lit);
    }
    render->SetCaptureFrames(true);
    render->RequestScreenshot(
        test::ScreenshotWindow::ShotFile(std::string("faceted-") + (GetParam() ? "gles" : "gl") + ".png"));
    world->Tick();
    ASSERT_GT(render->CapturedSize().x, 0);

    // Every face both boxes turn toward the camera, at its middle.
    const Vec3 eyeAt = eye.GetTransform().Position();
    std::vector<float> brightness;
    // The local axes stand for the six faces; turned like the boxes, each gives its face's outward
    // direction in the world.
    for (const Vec3 axis : {VEC3_UP, -VEC3_UP, VEC3_RIGHT, -VEC3_RIGHT, VEC3_FORWARD, -VEC3_FORWARD}) {
        const Vec3 out = turn * axis;
        // The box reaches 1 from its centre, so this is the middle of the face, a hair beneath the
        // surface.
        const Vec3 left = Vec3(-1.6f, 0, 0) + out * 0.99f;
        const Vec3 right = Vec3(1.6f, 0, 0) + out * 0.99f;
        // Skips faces turned away or seen too edge-on from either box, as both pixels are needed.
        // The top just qualifies: 4.01 up over a distance of 14.65 gives 0.27.
        if (glm::dot(out, glm::normalize(eyeAt - left)) < 0.2f ||
            glm::dot(out, glm::normalize(eyeAt - right)) < 0.2f) {
            continue;
        }
        const Color want = PixelAt(left);
        const Color got = PixelAt(right);
        EXPECT_NEAR(got.r, want.r, 0.02f) << "face toward " << out.x << " " << out.y << " " << out.z;
        EXPECT_NEAR(got.g, want.g, 0.02f);
        EXPECT_NEAR(got.b, want.b, 0.02f);
        // Without this, two black pixels would agree and the comparison would pass on nothing.
        EXPECT_GT(want.r, 0.05f) << "the face is drawn";
        brightness.push_back(want.r);
    }
    // One face alone would make the brightest and the darkest the same and say nothing about
    // facets.
    ASSERT_GE(brightness.size(), 2u);
    std::sort(brightness.begin(), brightness.end());
    EXPECT_GT(brightness.back() - brightness.front(), 0.05f) << "facets, not one shade";
}

// Materials without a texture are drawn by a shader that reads none: a textured one beside it must
// still show its texture, times its colour, and an untextured one its colour alone.
TEST_P(SceneShading, TexturedAndPlainMaterialsEachShowTheirOwnColours) {
    SceneObject& eye = world->CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearMode(CameraClear::SolidColor);
    camera.SetBackgroundColor(COLOR_BLACK);
    render->Settings().fogEnabled = false;
    // All four texels are equal, so the result does not depend on where or how the texture is
    // sampled.
    const uint8_t cyan[4 * 4] = {0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255};
    const TextureId texture = render->CreateTexture(2, 2, 4, cyan);
    struct Case {
        const char* what;
        float x;
        Color color;
        bool textured;
        Color shown;
    };
    // Yellow (1, 1, 0) times cyan (0, 1, 1) leaves green (0, 1, 0). Were the texture to leak into
    // the plain quad, its magenta would turn blue, (0, 0, 1).
    const Case cases[] = {
        {"textured, white", -1.6f, COLOR_WHITE, true, {0, 1, 1, 1}},
        {"textured, yellow: the texture times the colour", 0, {1, 1, 0, 1}, true, {0, 1, 0, 1}},
        {"plain, magenta", 1.6f, {1, 0, 1, 1}, false, {1, 0, 1, 1}},
    };
    const std::shared_ptr<Mesh> quad = MeshBuilder::Quad();
    // The mesh is shared and each quad has its own material, so the cases differ in material and
    // place alone.
    for (const Case& c : cases) {
        auto material = std::make_shared<Material>(c.color, false);
        if (c.textured) {
            material->SetTexture(texture);
        }
        SceneObject& o = world->CreateObject(c.what);
        o.GetTransform().SetPosition({c.x, 0, 0});
        o.GetTransform().SetLocalScale(Vec3(1.2f));
        o.AddComponent<MeshRenderer>(quad, material);
    }
    render->SetCaptureFrames(true);
    world->Tick();
    ASSERT_GT(render->CapturedSize().x, 0);
    for (const Case& c : cases) {
        const Color got = PixelAt({c.x, 0, 0});
        EXPECT_NEAR(got.r, c.shown.r, 0.02f) << c.what;
        EXPECT_NEAR(got.g, c.shown.g, 0.02f) << c.what;
        EXPECT_NEAR(got.b, c.shown.b, 0.02f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Flavours, SceneShading, ::testing::Values(false, true), FlavourName);

} // namespace
} // namespace crowdrig

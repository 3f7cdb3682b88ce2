/*
 * Checks that the sample count asked of the render backend shows in the picture, on desktop GL and
 * on GLES. For each count a new backend and world draw a tilted white box on black, and the
 * captured frame is searched for grey pixels. Warnings logged by the world are collected
 * alongside, since a count beyond the driver's limit must still draw smoothly but be reported. The
 * window outlives the backends, so each world is destroyed before the next case.
 */
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace crowdrig {
namespace {

/// A white box turned on black, unlit: without multisampling its edges hold only the two
/// colours; with it, the edge pixels take shades between.
int InBetweenPixels(const RenderSystem& render) {
    const Vec2 size = render.CapturedSize();
    int count = 0;
    for (int y = 0; y < static_cast<int>(size.y); ++y) {
        for (int x = 0; x < static_cast<int>(size.x); ++x) {
            // Red alone is enough: white on black blends to greys, whose channels are equal.
            const float r = render.CapturedPixel(x, y).r;
            count += r > 0.1f && r < 0.9f ? 1 : 0;
        }
    }
    return count;
}

class Antialiasing : public ::testing::TestWithParam<bool> {};

TEST_P(Antialiasing, EdgesTakeInBetweenShadesAndAnAskTheDriverCannotMeetSaysSoOnce) {
    WindowSettings settings;
    settings.gles = GetParam();
    test::ScreenshotWindow screen(settings);
    // No window means the machine cannot run the test, so it skips; a window that exists but did
    // not open properly is a failure.
    if (!screen.HasWindow()) {
        GTEST_SKIP() << screen.Error();
    }
    ASSERT_TRUE(screen.IsOpen()) << screen.Error();
    struct Case {
        const char* intent;
        int samples;
        bool smooth;
        bool notice;
    };
    const Case cases[] = {
        {"four samples: smooth edges", 4, true, false},
        {"none asked: stepped edges", 1, false, false},
        {"more than any driver has: the most it has, and one line", 1024, true, true},
    };
    for (const Case& c : cases) {
        std::string error;
        std::unique_ptr<GlRenderBackend> backend =
            GlRenderBackend::Create(screen.GetWindow(), error, c.samples);
        ASSERT_NE(backend, nullptr) << error;
        auto world = std::make_unique<World>();
        std::vector<std::string> warnings;
        // Installed before the backend joins the world, so a warning given from then on is caught.
        // It writes to a local list, which the world must not outlive.
        world->GetLog().SetSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) {
                warnings.emplace_back(text);
            }
        });
        RenderSystem& render = WorldBuilder(*world).Render(std::move(backend));
        SceneObject& eye = world->CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -5});
        Camera& camera = eye.AddComponent<Camera>();
        camera.SetClearMode(CameraClear::SolidColor);
        camera.SetBackgroundColor(COLOR_BLACK);
        SceneObject& box = world->CreateObject("Box");
        // The tilt makes the edges cross the pixel grid; upright edges could fall between pixels
        // and show no greys even with multisampling.
        box.GetTransform().SetLocalEulerAngles({0, 0, 20});
        box.AddComponent<MeshRenderer>(MeshBuilder::Box({1.5f, 1.5f, 0.1f}),
                                       std::make_shared<Material>(COLOR_WHITE, false));
        render.SetCaptureFrames(true);
        world->Tick();
        // The second frame would expose a warning that is repeated per frame: the count would be
        // 2.
        world->Tick();
        ASSERT_GT(render.CapturedSize().x, 0) << c.intent;
        if (c.smooth) {
            EXPECT_GT(InBetweenPixels(render), 100) << c.intent;
        } else {
            EXPECT_EQ(InBetweenPixels(render), 0) << c.intent;
        }
        EXPECT_EQ(warnings.size(), c.notice ? 1u : 0u) << c.intent;
        world.reset(); // GL objects go while the context lives
    }
}

INSTANTIATE_TEST_SUITE_P(Flavours, Antialiasing, ::testing::Values(false, true),
                         [](const auto& param) { return std::string(param.param ? "gles" : "gl"); });

} // namespace
} // namespace crowdrig

#include "TestScene.h"

#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace crowdrig {
namespace {

/// Opens a hidden GL window on the given SDL video driver, or skips.
class SceneRender : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string driver = GetParam();
        if (driver == "x11" && std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        }
        screen = std::make_unique<test::ScreenshotWindow>(WindowSettings{}, driver.c_str());
        if (!screen->HasWindow()) {
            GTEST_SKIP() << screen->Error();
        }
        ASSERT_TRUE(screen->IsOpen()) << screen->Error();
        render = &screen->AddRenderSystem(world);
        if (!render->FontError().empty()) {
            GTEST_SKIP() << render->FontError();
        }
    }
    void TearDown() override {
        worldOwner.reset(); // GL objects go while the context lives
        screen.reset();
    }
    static bool Near(Color a, Color b, float tolerance = 0.12f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
               std::abs(a.b - b.b) < tolerance;
    }
    /// Counts pixels in a box close to a colour.
    int CountNear(int x0, int y0, int x1, int y1, Color c, float tolerance = 0.12f) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += Near(render->CapturedPixel(x, y), c, tolerance) ? 1 : 0;
            }
        }
        return n;
    }
    Vec2 Project(const char* name) const {
        const SceneObject* o = nullptr;
        for (SceneObject* root : world.Roots()) {
            if (root->Name() == name) {
                o = root;
            }
        }
        const Vec3 p = RenderSystem::ScreenCamera(world)->WorldToScreenPoint(o->GetTransform().Position(),
                                                                             render->CapturedSize());
        return {p.x, p.y};
    }

    std::unique_ptr<test::ScreenshotWindow> screen;
    std::unique_ptr<World> worldOwner = std::make_unique<World>();
    World& world = *worldOwner;
    RenderSystem* render = nullptr;
};

TEST_P(SceneRender, EveryPartOfTheTestSceneShowsInThePicture) {
    BuildTestScene(world, *render);
    render->SetCaptureFrames(true);
    const auto file = test::ScreenshotWindow::ShotFile(std::string("scene-") + GetParam() + ".png");
    world.TickSeconds(0.5f); // let the burst spread
    render->RequestScreenshot(file);
    world.Tick();
    ASSERT_GT(render->CapturedSize().x, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    const Vec2 size = render->CapturedSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);

    // Sky: blue at the top, turning pale toward the horizon.
    const Color top = render->CapturedPixel(w / 2, h - 2);
    EXPECT_GT(top.b, top.r + 0.2f) << "sky top";
    // Ground: green near the bottom of the picture.
    const Color ground = render->CapturedPixel(w / 2, 10);
    EXPECT_GT(ground.g, ground.r + 0.15f) << "ground";
    // Lit cubes: red and blue at their projected centres, lit faces brighter than the ambient.
    const Vec2 red = Project("RedCube");
    const Color redPixel = render->CapturedPixel(static_cast<int>(red.x), static_cast<int>(red.y));
    EXPECT_GT(redPixel.r, redPixel.g + 0.3f) << "red cube";
    const Vec2 blue = Project("BlueCube");
    const Color bluePixel = render->CapturedPixel(static_cast<int>(blue.x), static_cast<int>(blue.y));
    EXPECT_GT(bluePixel.b, bluePixel.r + 0.3f) << "blue cube";
    // World labels: white text above each cube.
    EXPECT_GT(CountNear(static_cast<int>(red.x) - 40, static_cast<int>(red.y) + 20,
                        static_cast<int>(red.x) + 40, static_cast<int>(red.y) + 160, COLOR_WHITE, 0.1f),
              20)
        << "label";
    // Fighters: many light-blue pixels in the crowd's area, fogged a little.
    const Vec2 crowd = Project("Fighter");
    EXPECT_GT(CountNear(0, static_cast<int>(crowd.y) - 20, w, static_cast<int>(crowd.y) + 150,
                        Color::FromHex(0x30A0FF), 0.25f),
              300)
        << "crowd";
    // Particles: magenta sparks.
    EXPECT_GT(CountNear(0, 0, w, h, Color::FromHex(0xFF40FF), 0.15f), 30) << "particles";
    // Fading cube: a half-yellow mix over the ground, neither pure yellow nor pure green.
    const Vec2 ghost = Project("FadingCube");
    const Color mix = render->CapturedPixel(static_cast<int>(ghost.x), static_cast<int>(ghost.y));
    EXPECT_GT(mix.r, 0.4f) << "fading cube";
    EXPECT_LT(mix.r, 0.95f) << "fading cube";
    // Fog: the far ground turns toward the fog colour.
    const Color far = render->CapturedPixel(w / 2, static_cast<int>(h * 0.52f));
    EXPECT_GT(far.b, ground.b + 0.2f) << "fog";

    EXPECT_EQ(render->LastFrameStats().instances, 500 + 1 + 2 + 1 + 80);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SceneRender, ::testing::Values("x11", "offscreen"),
                         [](const auto& param) { return std::string(param.param); });

} // namespace
} // namespace crowdrig

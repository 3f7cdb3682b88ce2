#include "content/scenes/ScenesContent.h"
#include "engine/render/Camera.h"
#include "game/core/TagName.h"
#include "game/level/BiomeGenerator.h"
#include "game/level/Stage.h"
#include "game/save/SaveDataManager.h"
#include "tests/content/stage/StageTestRuntime.h"
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace crowdrig {
namespace {

/// Level 5's stage (three areas, a boss at the end) in the shipped main scene, drawn into a
/// hidden window.
class StageScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!screen.IsOpen()) {
            GTEST_SKIP() << screen.Error();
        }
        t = std::make_unique<StageTestRuntime>(SHIPPED_ASSETS, screen.TakeBackend());
        RegisterScenes(t->world);
        ASSERT_TRUE(t->world.Boot("Launch"));
        SaveDataManager::Instance()->Data().ClearCount = 4;
        t->world.TickSeconds(0.2f);
    }

    test::ScreenshotWindow screen;
    std::unique_ptr<StageTestRuntime> t; // goes before the window, while its GL context lives
};

/// The stage's contents shown as at the start button, seen from the build camera and from above
/// the road.
TEST_F(StageScreenshot, AStageWithItsBattleAreas) {
    World& world = t->world;
    SceneObject* stage = world.FindWithTag(TagName::STAGE);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->Name(), "Stage05");
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    world.TickSeconds(0.1f);

    t->render->SetCaptureFrames(true);
    t->render->RequestScreenshot(test::ScreenshotWindow::ShotFile("stage-build-view.png"));
    world.Tick();

    Camera* camera = RenderSystem::ScreenCamera(world);
    ASSERT_NE(camera, nullptr);
    camera->GetTransform().SetPosition({0, 34, -22});
    camera->GetTransform().LookAt({0, 0, 42});
    const auto overview = test::ScreenshotWindow::ShotFile("stage-overview.png");
    t->render->RequestScreenshot(overview);
    world.Tick();
    EXPECT_TRUE(std::filesystem::exists(overview));
    // The level's biome sky at the top, ground at the bottom: the scene is drawn, not a cleared
    // screen.
    const Vec2 size = t->render->CapturedSize();
    ASSERT_GT(size.x, 0);
    const Color top = t->render->CapturedPixel(static_cast<int>(size.x / 2), static_cast<int>(size.y) - 2);
    const Color bottom = t->render->CapturedPixel(static_cast<int>(size.x / 8), 2);
    const Color horizon = BiomeGenerator::CurrentBiome.Get().SkyBoxMat.EquatorColor;
    EXPECT_NEAR(top.b, horizon.b, 0.1f);
    EXPECT_GT(std::abs(bottom.b - horizon.b), 0.2f);
}

/// Each biome over the stage, seen from the build camera and from above the road; the ground
/// beside the road is the biome's own colour.
TEST_F(StageScreenshot, EachBiomeShowsItsOwnGroundBesideTheRoad) {
    struct Case {
        Biome biome;
        const char* name;
        bool warm; // sand and red rock rather than grass
    };
    const Case cases[] = {{Biome::Default, "meadow", false}, {Biome::Canyon, "canyon", true}};
    World& world = t->world;
    auto* generator = world.FindFirstComponent<BiomeGenerator>();
    ASSERT_NE(generator, nullptr);
    Camera* camera = RenderSystem::ScreenCamera(world);
    ASSERT_NE(camera, nullptr);
    t->render->SetCaptureFrames(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BiomeInfo& info = generator->GetBiomeInfo(c.biome);
        generator->SetCurrentBiomeFog(info);
        generator->SetCurrentBiomeSky(info, 0);
        generator->SetCurrentBiomeEnvironment(info);
        camera->GetTransform().SetPosition({0, 17, -15});
        camera->GetTransform().LookAt({0, 0, 30});
        t->render->RequestScreenshot(
            test::ScreenshotWindow::ShotFile(std::string("biome-") + c.name + "-road.png"));
        world.Tick();
        camera->GetTransform().SetPosition({0, 40, -30});
        camera->GetTransform().LookAt({0, 0, 60});
        t->render->RequestScreenshot(
            test::ScreenshotWindow::ShotFile(std::string("biome-") + c.name + "-overview.png"));
        world.Tick();
        const Vec2 size = t->render->CapturedSize();
        ASSERT_GT(size.x, 0);
        const Color side = t->render->CapturedPixel(3, static_cast<int>(size.y) / 4);
        if (c.warm) {
            EXPECT_GT(side.r, side.g);
            EXPECT_GT(side.g, side.b);
        } else {
            EXPECT_GT(side.g, side.r);
        }
    }
}

} // namespace
} // namespace crowdrig

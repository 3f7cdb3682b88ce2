#include "content/scenes/ScenesContent.h"
#include "engine/render/Camera.h"
#include "game/core/TagName.h"
#include "game/level/Stage.h"
#include "game/save/SaveDataManager.h"
#include "tests/content/stage/StageTestRuntime.h"
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

/// Level 5's stage (three areas, a boss at the end) in the main scene, its contents shown as at
/// the start button, seen from the build camera and from above the road.
TEST(StageScreenshot, AStageWithItsBattleAreas) {
    test::ScreenshotWindow screen;
    if (!screen.IsOpen()) {
        GTEST_SKIP() << screen.Error();
    }
    StageTestRuntime t(SHIPPED_ASSETS, screen.TakeBackend());
    World& world = t.GetWorld();
    RegisterScenes(world);
    ASSERT_TRUE(world.Boot("Launch"));
    SaveDataManager::Instance()->Data().ClearCount = 4;
    world.TickSeconds(0.2f);
    SceneObject* stage = world.FindWithTag(TagName::STAGE);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->Name(), "Stage05");
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    world.TickSeconds(0.1f);

    t.render->SetCaptureFrames(true);
    t.render->RequestScreenshot(test::ScreenshotWindow::ShotFile("stage-build-view.png"));
    world.Tick();

    Camera* camera = RenderSystem::ScreenCamera(world);
    ASSERT_NE(camera, nullptr);
    camera->GetTransform().SetPosition({0, 34, -22});
    camera->GetTransform().LookAt({0, 0, 42});
    const auto overview = test::ScreenshotWindow::ShotFile("stage-overview.png");
    t.render->RequestScreenshot(overview);
    world.Tick();
    EXPECT_TRUE(std::filesystem::exists(overview));
    // Sky at the top, ground at the bottom: the scene is drawn, not a cleared screen.
    const Vec2 size = t.render->CapturedSize();
    ASSERT_GT(size.x, 0);
    const Color top = t.render->CapturedPixel(static_cast<int>(size.x / 2), static_cast<int>(size.y) - 2);
    const Color bottom = t.render->CapturedPixel(static_cast<int>(size.x / 8), 2);
    EXPECT_GT(top.b, top.g);
    EXPECT_GT(bottom.g, bottom.b);
}

} // namespace
} // namespace crowdrig

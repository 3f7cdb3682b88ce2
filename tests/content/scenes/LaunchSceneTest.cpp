#include "content/scenes/ScenesContent.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/ui/FadeGroup.h"
#include "game/core/TagName.h"
#include "game/level/LoadingWindow.h"
#include "game/save/SaveDataManager.h"
#include "tests/content/stage/StageTestRuntime.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

TEST(LaunchScene, AppliesTheSavedSwitchesCoversTheScreenAndLiftsTheCurtainAfterTheStage) {
    StageTestRuntime t;
    World& world = t.GetWorld();
    RegisterScenes(world);
    ASSERT_TRUE(world.Boot("Launch"));
    SaveDataManager::Instance()->Data().HapticEnabled = false; // as the save record had it
    world.Tick();
    auto* services = world.GetSystem<PlatformServices>();
    EXPECT_FALSE(services->GetHaptics().IsEnabled());
    EXPECT_EQ(world.Device().targetFrameRate, 60);
    EXPECT_EQ(services->GetLocalization().CurrentLanguage(), "English");
    FadeGroup* curtain = LoadingWindow::Instance()->Owner().GetComponent<FadeGroup>();
    EXPECT_FLOAT_EQ(curtain->Alpha(), 1);
    EXPECT_TRUE(curtain->BlocksInput());

    world.Tick(); // "Main" is built; its game manager generates the stage before its first frame
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    ASSERT_NE(world.FindWithTag(TagName::STAGE), nullptr);
    world.TickSeconds(0.7f); // 0.5 s wait, then a 0.3 s fade
    EXPECT_GT(curtain->Alpha(), 0);
    EXPECT_TRUE(curtain->BlocksInput());
    world.TickSeconds(0.15f);
    EXPECT_FLOAT_EQ(curtain->Alpha(), 0);
    EXPECT_FALSE(curtain->BlocksInput());
}

} // namespace
} // namespace crowdrig

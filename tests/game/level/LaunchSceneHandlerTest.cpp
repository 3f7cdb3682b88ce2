/*
 * Starts the launch handler on different platforms and checks that the main scene loads and how
 * often the device vibrates. Each case fixes the platform and the saved haptics switch before the
 * handler exists, then runs a few frames and reads the recording haptics service.
 */
#include "game/level/LaunchSceneHandler.h"
#include "tests/game/level/LevelTestWorld.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

struct LaunchCase {
    PlatformKind platform;
    bool hapticEnabled;
    int vibrations;
};

class LaunchVibration : public ::testing::TestWithParam<LaunchCase> {};

// The plain vibration is the platform's own: it comes on iPhones only, whatever the haptics switch.
TEST_P(LaunchVibration, ComesOnceOnAnIPhoneOnly) {
    const LaunchCase c = GetParam();
    LevelTestWorld t;
    t.world.Device().platform = c.platform;
    t.Data().HapticEnabled = c.hapticEnabled;
    bool mainLoaded = false;
    t.world.RegisterScene("Main", 1, [&](World&) { mainLoaded = true; });
    // Platform and saved switch are set first, so the handler finds them in place from its first
    // frame.
    t.world.CreateObject("Launch").AddComponent<LaunchSceneHandler>();
    for (int i = 0; i < 3; ++i) {
        t.world.Tick(1.0f / 60);
    }
    EXPECT_TRUE(mainLoaded);
    EXPECT_EQ(t.services.haptics->Vibrations(), c.vibrations);
    EXPECT_EQ(t.services.haptics->IsEnabled(), c.hapticEnabled);
    // Plain vibrations are counted apart from played haptics, so even the iPhone cases leave this
    // list empty.
    EXPECT_TRUE(t.services.haptics->Played().empty());
}

INSTANTIATE_TEST_SUITE_P(Platforms, LaunchVibration,
                         ::testing::Values(LaunchCase{PlatformKind::IPhone, true, 1},
                                           LaunchCase{PlatformKind::IPhone, false, 1},
                                           LaunchCase{PlatformKind::Android, true, 0},
                                           LaunchCase{PlatformKind::Desktop, true, 0}));

} // namespace
} // namespace crowdrig

/*
 * Reads the hardware facts while a real window is open, rates the graphics device from them and
 * expects at least the lowest rank; a machine that cannot open a window skips the test.
 */
#include "game/camera/GPURating.h"
#include "game/camera/HardwareFacts.h"

#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

TEST(HardwareFactsWindowTest, TheGlDriverNamesTheGraphicsDeviceAndItsShaderLevel) {
    test::ScreenshotWindow screen;
    if (!screen.HasWindow()) {
        GTEST_SKIP() << screen.Error();
    }
    const HardwareFacts facts = HardwareFacts::Current();
    EXPECT_FALSE(facts.gpuModel.empty());
    EXPECT_GE(facts.gpuShaderLevel, 40); // a GL 3.3 core context at least
    const GPURating rating = GPURating::Rate(facts.gpuId, facts.gpuModel, facts.gpuMultiThreaded,
                                             facts.gpuShaderLevel, facts.gpuMemoryMB);
    EXPECT_GE(rating.rank, DeviceRank::LOW_END);
    // Goes into the gtest report, so a run also tells which device it was made on.
    RecordProperty("gpu", facts.gpuModel + ", shader level " + std::to_string(facts.gpuShaderLevel) + ", " +
                              std::to_string(facts.gpuMemoryMB) + " MB");
}

} // namespace
} // namespace crowdrig

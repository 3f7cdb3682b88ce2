/*
 * Checks the hardware facts on the machine that runs the tests, so it asks for plausible values,
 * not exact ones. Processor and memory are read without a window.
 */
#include "engine/platform/SdlDeviceFacts.h"

#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

TEST(SdlDeviceFacts, TheRunningMachineReportsItsProcessorAndMemory) {
    const HardwareFacts facts = SdlDeviceFacts().Read();
    EXPECT_GT(facts.cpuCoreCount, 0);
    EXPECT_GT(facts.systemMemoryMB, 0);
    EXPECT_FALSE(facts.deviceModel.empty());
}

TEST(SdlDeviceFactsWindow, TheGlDriverNamesTheGraphicsDeviceAndItsShaderLevel) {
    // Stays open during Read, since the driver's answers need a GL context; without a window the
    // test is skipped.
    test::ScreenshotWindow screen;
    if (!screen.HasWindow()) {
        GTEST_SKIP() << screen.Error();
    }
    const HardwareFacts facts = SdlDeviceFacts().Read();
    EXPECT_FALSE(facts.gpuModel.empty());
    EXPECT_GE(facts.gpuShaderLevel, 40); // a GL 3.3 core context at least
    RecordProperty("gpu", facts.gpuModel + ", shader level " + std::to_string(facts.gpuShaderLevel) + ", " +
                              std::to_string(facts.gpuMemoryMB) + " MB");
}

} // namespace
} // namespace crowdrig

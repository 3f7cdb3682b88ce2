#pragma once
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace crowdrig {

/// A hidden window for each GL flavour the game draws with: the parameter is true for GLES 3.0,
/// false for desktop GL 3.3. The test skips where SDL cannot open a window.
class GlFlavourTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.gles = GetParam();
        screen = std::make_unique<test::ScreenshotWindow>(settings);
        if (!screen->HasWindow()) {
            GTEST_SKIP() << screen->Error();
        }
        ASSERT_TRUE(screen->IsOpen()) << screen->Error();
    }

    std::unique_ptr<test::ScreenshotWindow> screen;
};

/// Names the instances "gl" and "gles".
inline std::string FlavourName(const ::testing::TestParamInfo<bool>& param) {
    return param.param ? "gles" : "gl";
}

} // namespace crowdrig

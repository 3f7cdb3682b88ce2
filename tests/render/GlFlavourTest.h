#pragma once
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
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

/// A world drawn into the hidden window, read back pixel by pixel where a world point lands.
class GlSceneTest : public GlFlavourTest {
protected:
    void SetUp() override {
        GlFlavourTest::SetUp();
        if (screen->IsOpen()) {
            render = &screen->AddRenderSystem(*world);
        }
    }
    void TearDown() override {
        world.reset(); // GL objects go while the context lives
        screen.reset();
    }
    Color PixelAt(const Vec3& p) const {
        const Vec3 s = RenderSystem::ScreenCamera(*world)->WorldToScreenPoint(p, render->CapturedSize());
        return render->CapturedPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    RenderSystem* render = nullptr;
};

/// Names the instances "gl" and "gles".
inline std::string FlavourName(const ::testing::TestParamInfo<bool>& param) {
    return param.param ? "gles" : "gl";
}

} // namespace crowdrig

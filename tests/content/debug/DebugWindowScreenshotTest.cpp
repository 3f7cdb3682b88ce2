#include "tests/content/debug/DebugContentFixture.h"

#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/Image.h"

#include <SDL.h>

namespace crowdrig {
namespace {

TEST(DebugWindowScreenshot, EveryTabIsLegibleAtPhoneSize) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::string error;
    auto window = Window::Create({.visible = false}, error);
    if (window == nullptr) {
        GTEST_SKIP() << error;
    }
    auto backend = GlRenderBackend::Create(*window, error);
    if (backend == nullptr) {
        GTEST_SKIP() << error;
    }
    {
        DebugContentFixture f;
        f.world.Device().screenWidth = 540;
        f.world.Device().screenHeight = 960;
        RenderSystem& render = f.world.AddSystem<RenderSystem>(std::move(backend));
        ASSERT_EQ(render.FontError(), "");
        render.AddOverlay(f.ui);
        ASSERT_TRUE(f.world.Boot("Main"));
        // A game-like backdrop behind the window, under every canvas.
        SceneObject& sky = f.world.CreateObject("Sky");
        sky.AddComponent<RectTransform>().Stretch();
        sky.AddComponent<Canvas>().SetSortOrder(-10);
        SceneObject& fill = f.world.CreateObject("Fill", &sky);
        fill.AddComponent<RectTransform>().Stretch();
        fill.AddComponent<Image>();
        GradientEffect& gradient = fill.AddComponent<GradientEffect>();
        gradient.SetTop(Color::FromHex(0x5EB8FF));
        gradient.SetBottom(Color::FromHex(0xFFF4E0));
        f.world.Tick();
        f.manager->SetWindowVisible(WindowType::DebugButton, true, 0, 0);
        f.manager->SetWindowVisible(WindowType::DebugMenu, true, 0, 0);
        InGameEvents::Trigger(GameEventType::SuccessCameraInit);
        f.world.TickSeconds(0.1f);

        auto* debugWindow = f.Root("UI")->FindChild(DEBUG_WINDOW_NAME)->GetComponent<DebugWindow>();
        ASSERT_NE(debugWindow, nullptr);
        render.SetCaptureFrames(true);
        const char* names[] = {"general", "object", "ui", "camera"};
        for (int tab = 0; tab < DEBUG_MENU_TAB_COUNT; ++tab) {
            debugWindow->OnClickTabButton(tab);
            const auto file = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "build" /
                              (std::string("debug-window-") + names[tab] + ".png");
            std::filesystem::create_directories(file.parent_path());
            std::filesystem::remove(file);
            render.RequestScreenshot(file);
            f.world.Tick();
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
            // The panel is white where nothing is drawn on it: just inside its left edge, mid-height.
            const Color panel = render.CapturedPixel(20, 480);
            EXPECT_GT(panel.r, 0.95f);
            EXPECT_GT(panel.g, 0.95f);
        }
        render.RemoveOverlay(f.ui);
    }
}

} // namespace
} // namespace crowdrig

/*
 * Renders the debug window over a sky gradient at 540 by 960, writes one picture for each tab and
 * checks a pixel of the panel. It needs a real window and skips itself where none can be opened.
 * The renderer draws the fixture's UI as an overlay, which is attached before the boot and removed
 * at the end.
 */
#include "tests/content/debug/DebugContentFixture.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/Image.h"
#include "tests/support/ScreenshotWindow.h"

namespace crowdrig {
namespace {

TEST(DebugWindowScreenshot, EveryTabIsLegibleAtPhoneSize) {
    test::ScreenshotWindow screen;
    if (!screen.IsOpen()) {
        GTEST_SKIP() << screen.Error();
    }
    DebugContentFixture f;
    // The size is set before the boot so that the scene is laid out for it from the first frame.
    f.world.Device().screenWidth = 540;
    f.world.Device().screenHeight = 960;
    RenderSystem& render = screen.AddRenderSystem(f.world);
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
    // Indexed by tab number, so it needs an entry for every tab, in tab order.
    const char* names[] = {"general", "object", "ui", "camera"};
    for (int tab = 0; tab < DEBUG_MENU_TAB_COUNT; ++tab) {
        debugWindow->OnClickTabButton(tab);
        const auto file =
            test::ScreenshotWindow::ShotFile(std::string("debug-window-") + names[tab] + ".png");
        // A picture left by an earlier run would make the check below pass without anything being
        // written.
        std::filesystem::remove(file);
        render.RequestScreenshot(file);
        f.world.Tick();
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        // The panel is white where nothing is drawn on it: just inside its left edge, mid-height.
        const Color panel = render.CapturedPixel(20, 480);
        // The backdrop could not pass for the panel: an even mix of its two reds, 94 and 255, is
        // about 175 of 255, or 0.68.
        EXPECT_GT(panel.r, 0.95f);
        EXPECT_GT(panel.g, 0.95f);
    }
    render.RemoveOverlay(f.ui);
}

} // namespace
} // namespace crowdrig

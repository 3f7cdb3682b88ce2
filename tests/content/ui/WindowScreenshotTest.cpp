/*
 * Draws the UI over a painted backdrop through a screenshot window, saves pictures of chosen
 * moments and checks a few colours in them. SetUp builds a new scene for each test with fixed save
 * data and a loaded stage. A test then raises events or taps to reach a moment, Shot captures the
 * next frame, and PixelAt reads from that captured frame, so Shot has to come first. Where the
 * window cannot be opened, the tests are skipped.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/Image.h"
#include "tests/content/ui/UiTestScene.h"
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace crowdrig {
namespace {

constexpr Vec2 SCREEN{720, 1280};

/// A stand-in for the 3D stage behind the windows: sky, far hills and the lane.
void Backdrop(World& world) {
    SceneObject& canvas = world.CreateObject("Backdrop");
    canvas.AddComponent<Canvas>().SetSortOrder(-10);
    canvas.AddComponent<RectTransform>();
    auto box = [&](Vec2 anchorMin, Vec2 anchorMax, Color top, Color bottom) {
        SceneObject& o = world.CreateObject("band", &canvas);
        RectTransform& r = o.AddComponent<RectTransform>();
        r.SetAnchors(anchorMin, anchorMax);
        // With no size of its own, a band fills exactly the span between its anchors: 0.3 to 0.7
        // of a 720 pixel width is 216 to 504.
        r.SetSizeDelta({0, 0});
        o.AddComponent<Image>();
        GradientEffect& g = o.AddComponent<GradientEffect>();
        g.SetTop(top);
        g.SetBottom(bottom);
    };
    box({0, 0.45f}, {1, 1}, Color::FromHex(0x5EB8FF), Color::FromHex(0xCDEBFF));
    box({0, 0}, {1, 0.45f}, Color::FromHex(0x9BDB6F), Color::FromHex(0x6FB04A));
    // Added last, as it shares its area with the hills and has to be drawn over them.
    box({0.3f, 0}, {0.7f, 0.45f}, Color::FromHex(0xF2E3C4), Color::FromHex(0xE6D3AE));
}

class WindowScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!_screen.IsOpen()) {
            GTEST_SKIP() << _screen.Error();
        }
        scene = std::make_unique<UiTestScene>(_screen.TakeBackend(), SCREEN);
        // Stops here if the font did not load, before pictures with missing text are saved.
        ASSERT_EQ(scene->render->FontError(), "");
        scene->Data().ClearCount = 6;
        scene->Data().StoredCoin = 1250;
        Backdrop(scene->world);
        scene->Build();
        InGameEvents::Trigger(GameEventType::StageLoaded);
        scene->world.Tick();
    }
    // Runs after a skipped SetUp too, where the pointer is still empty and the reset does nothing.
    // Otherwise the scene, which holds the window's backend, goes while _screen still exists.
    void TearDown() override { scene.reset(); }

    /// Saves the next frame; returns the file.
    std::filesystem::path Shot(const char* name) {
        const auto file = test::ScreenshotWindow::ShotFile(std::filesystem::path("screens") / name);
        // Capturing and the request both have to be in place before the tick, because that tick
        // draws the frame to be saved.
        scene->render->SetCaptureFrames(true);
        scene->render->RequestScreenshot(file);
        scene->world.Tick();
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        return file;
    }
    /// The colour at a point of a named element (fractions of its box), on the last captured frame.
    Color PixelAt(const char* name, Vec2 at = {0.5f, 0.5f}) {
        // The box is read now but the colour comes from the last capture, so no frame should run
        // between Shot and this call. For a box at (210, 200) sized 300 by 100, the point {0.5,
        // 0.12} is pixel (360, 212).
        const Rect2D r = scene->Find(name).GetComponent<RectTransform>()->ScreenRect();
        return scene->render->CapturedPixel(static_cast<int>(r.x + r.width * at.x),
                                            static_cast<int>(r.y + r.height * at.y));
    }

    test::ScreenshotWindow _screen{
        {.width = static_cast<int>(SCREEN.x), .height = static_cast<int>(SCREEN.y)}};
    std::unique_ptr<UiTestScene> scene;
};

TEST_F(WindowScreenshots, Home) {
    InGameEvents::Trigger(GameEventType::VehiclePartsPlaced);
    scene->world.TickSeconds(0.5f);
    Shot("ui-home.png");
    const Color start = PixelAt(START_BUTTON_NAME, {0.5f, 0.12f});
    EXPECT_GT(start.g, 0.6f); // a green call to action
    EXPECT_LT(start.r, 0.4f);

    scene->Tap(SETTING_BUTTON_NAME);
    // Caught while the popup is still opening; the next shot, 0.3 s later, shows it at rest.
    scene->world.TickSeconds(0.2f);
    Shot("ui-setting-opening.png");
    scene->world.TickSeconds(0.3f);
    Shot("ui-setting.png");
    const Color panel = PixelAt("Panel");
    // Channels run from 0 to 1, so white sums to 3 and 2.7 asks for an average above 0.9.
    EXPECT_GT(panel.r + panel.g + panel.b, 2.7f); // the white popup, over the shade
}

TEST_F(WindowScreenshots, Playing) {
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    scene->world.TickSeconds(0.2f);
    Shot("ui-playing.png");
}

TEST_F(WindowScreenshots, Result) {
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    scene->world.Tick();
    InGameEvents::Trigger(GameEventType::LastPhaseEnded);
    // At 1.75 s the next button is not live yet. The further 1.2 s bring the total to 2.95 s, when
    // it is shown and can be tapped.
    scene->world.TickSeconds(0.5f + 1.25f);
    Shot("ui-result-mid.png");
    scene->world.TickSeconds(1.2f);
    Shot("ui-result.png");
    const Color button = PixelAt(NEXT_LEVEL_BUTTON_NAME, {0.5f, 0.12f});
    EXPECT_GT(button.g, 0.6f);
    scene->Tap(NEXT_LEVEL_BUTTON_NAME);
    // Short of the 0.75 s at which the first coin lands, so the picture shows the coins in flight.
    scene->world.TickSeconds(0.55f);
    Shot("ui-result-coins.png");
}

TEST_F(WindowScreenshots, Failure) {
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    scene->world.Tick();
    InGameEvents::Trigger(GameEventType::EnemyReachDeadArea);
    // Longer than the failure window's fade, so the badge is read at full opacity.
    scene->world.TickSeconds(0.8f);
    Shot("ui-failed.png");
    const Color badge = PixelAt("BadgeFace");
    EXPECT_GT(badge.r, 0.8f); // red failure badge
}

} // namespace
} // namespace crowdrig

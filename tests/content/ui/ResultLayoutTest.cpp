/*
 * Builds the UI at six portrait screen shapes, plays each through to a won level and compares
 * screen rectangles in the result window. Collect gathers the stars and their shadows by name, and
 * Crowded and OnScreen then judge each one against the coin counter and the screen edges. Each
 * shape gets a scene of its own, with its size and safe area set before Build.
 */
#include "engine/ui/RectTransform.h"
#include "tests/content/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crowdrig {
namespace {

/// Every object named `name` under `root`, depth first.
void Collect(SceneObject& root, const std::string& name, std::vector<SceneObject*>& found) {
    // The root itself can match, and a match does not stop the descent. Results are appended, so
    // two calls can fill one list.
    if (root.Name() == name) {
        found.push_back(&root);
    }
    for (SceneObject* child : root.Children()) {
        Collect(*child, name, found);
    }
}

/// Whether two screen rectangles come closer than `gap` pixels to each other.
bool Crowded(const Rect2D& a, const Rect2D& b, float gap) {
    // Being apart by the gap on one axis is enough. If a ends at x = 100 and b starts at 112 with
    // a gap of 12, then 112 < 112 fails and they are not crowded.
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

bool OnScreen(const Rect2D& r, Vec2 screen) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.x && r.y + r.height <= screen.y;
}

TEST(ResultLayout, TheStarsKeepClearOfTheCoinCounterOnEveryPhoneShape) {
    struct Case {
        const char* intent;
        Vec2 screen;
        PixelRect safeArea; // screen pixels, from the bottom left
    };
    const Case cases[] = {
        {"9:16, the reference shape", {1080, 1920}, {0, 0, 1080, 1920}},
        {"9:16 small, the desktop window", {540, 960}, {0, 0, 540, 960}},
        {"9:19.5 with a notch and a home bar", {1170, 2532}, {0, 102, 1170, 2532 - 102 - 141}},
        {"9:21, the narrowest", {1080, 2520}, {0, 0, 1080, 2520}},
        {"9:20 with a camera hole", {720, 1600}, {0, 0, 720, 1540}},
        {"3:4, the widest portrait", {1536, 2048}, {0, 0, 1536, 2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        UiTestScene s(nullptr, c.screen);
        s.world.Device().safeArea = c.safeArea;
        s.Build();
        InGameEvents::Trigger(GameEventType::StageLoaded);
        InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
        s.world.Tick();
        InGameEvents::Trigger(GameEventType::LastPhaseEnded);
        s.world.TickSeconds(3); // the header has slid in and the button is live
        SceneObject& window = s.Find("ResultWindow");
        ASSERT_EQ(s.Alpha("ResultWindow"), 1);
        SceneObject* counter = window.FindChild("StoredCoin");
        ASSERT_NE(counter, nullptr);
        // This height also gives the scale for the gap: it stands for 112 reference units, so a
        // counter 56 pixels high makes the gap 12 * 56 / 112 = 6 pixels.
        const Rect2D coins = counter->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(OnScreen(coins, c.screen));
        std::vector<SceneObject*> stars;
        Collect(window, "Star", stars);
        Collect(window, "StarShadow", stars);
        // Without this count, the loop below would pass on an empty list if the names changed.
        ASSERT_EQ(stars.size(), 6u);
        // A clear gap of 12 reference units, scaled to the screen.
        const float gap = 12 * coins.height / 112;
        for (const SceneObject* star : stars) {
            const Rect2D r = star->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_FALSE(Crowded(r, coins, gap))
                << star->Name() << " at " << r.x << ", " << r.y << " size " << r.width
                << " against the counter at " << coins.x << ", " << coins.y << " size " << coins.width;
            EXPECT_TRUE(OnScreen(r, c.screen)) << star->Name();
        }
    }
}

} // namespace
} // namespace crowdrig

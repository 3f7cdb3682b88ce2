/*
 * Checks how RectTransform turns anchors, pivot, position and size into screen rectangles, and how
 * Canvas adapts to the screen size. The tests set layout values on objects built through the
 * fixture and read the results back without a tick. Where a test chooses its own screen size, it
 * sets the device before making the canvas.
 */
#include "UiFixture.h"

namespace crowdrig {
namespace {

class RectLayout : public UiFixture {};

TEST_F(RectLayout, AnchorsPivotAndSizeDeltaGiveTheRectangle) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = world.CreateObject("panel", &canvas);
    RectTransform& rt = panel.AddComponent<RectTransform>();
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect2D screen; // expected, canvas is 1080 × 1920 at one pixel per unit
    };
    // Size is the anchor span times the canvas size plus sizeDelta, and the pivot lies at the
    // anchor point plus position. For the top bar the height is 0 × 1920 + 300 = 300 and the
    // pivot's y is 1920 - 20 = 1900, so with a pivot of 1 the bottom edge is at 1900 - 300 = 1600.
    const Case cases[] = {
        // centred fixed box
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        // stretched with a 40-unit margin all round
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}, {40, 40, 1000, 1840}},
        // top bar: full width, 300 tall, hanging from the top edge
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 300}, {0, 1600, 1080, 300}},
        // bottom-right corner box with its pivot at its own corner
        {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {970, 10, 100, 50}},
    };
    for (const Case& c : cases) {
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.sizeDelta);
        const Rect2D r = rt.ScreenRect();
        EXPECT_NEAR(r.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(r.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(r.width, c.screen.width, 1e-3f);
        EXPECT_NEAR(r.height, c.screen.height, 1e-3f);
        // At one pixel per unit, Height() can be compared with the height on screen.
        EXPECT_NEAR(rt.Height(), c.screen.height, 1e-3f);
    }
}

TEST_F(RectLayout, ChildrenFollowTheirParentsScaleAndTheScreenScale) {
    world.Device().screenWidth = 540;
    world.Device().screenHeight = 960;
    SceneObject& canvas = MakeCanvas();
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    SceneObject& parent = MakeBox(canvas, {100, 100}, {400, 400});
    parent.GetComponent<RectTransform>()->SetScale({2, 2, 1}); // about its bottom-left pivot
    SceneObject& child = MakeBox(parent, {100, 100}, {100, 100});
    const Rect2D r = child.GetComponent<RectTransform>()->ScreenRect();
    // canvas: parent corner 100 + 2 × 100 = 300, size 200; half that in pixels
    EXPECT_NEAR(r.x, 150, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);
}

TEST_F(RectLayout, TallerScreensGrowTheCanvasAndKeepTheWidth) {
    world.Device().screenWidth = 1080;
    world.Device().screenHeight = 2340;
    SceneObject& canvas = MakeCanvas();
    const Vec2 size = canvas.GetComponent<Canvas>()->Size();
    // The width stays at 1080 and the extra 2340 - 1920 = 420 units go to the height.
    EXPECT_FLOAT_EQ(size.x, 1080);
    EXPECT_FLOAT_EQ(size.y, 2340);
}

TEST_F(RectLayout, SettingHeightAndPivotPositionKeepsTheAnchors) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& tab = MakeBox(canvas, {100, 100}, {200, 80});
    RectTransform& rt = *tab.GetComponent<RectTransform>();
    // The box's anchors coincide, so its height doesn't depend on the parent's size.
    rt.SetHeight(110);
    EXPECT_FLOAT_EQ(rt.Height(), 110);
    rt.SetPivotInCanvas({500, 600});
    EXPECT_NEAR(rt.PivotInCanvas().x, 500, 1e-3f);
    EXPECT_NEAR(rt.PivotInCanvas().y, 600, 1e-3f);
    EXPECT_EQ(rt.AnchorMin(), Vec2(0, 0));
}

} // namespace
} // namespace crowdrig

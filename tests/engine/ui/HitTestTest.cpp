/*
 * Checks which UI element a touch lands on when boxes overlap, fade groups stop blocking, canvases
 * are layered or switched off, and elements are turned or scaled. The tests build a small scene
 * with the fixture's MakeCanvas and MakeBox, change its properties, and ask UiSystem's HitTest or
 * IsPointerOverUI about a chosen point. No world tick runs between a change and the query, so the
 * answers must follow the current scene state at once. Points are screen pixels with the origin at
 * the bottom left, equal to canvas units here.
 */
#include "UiFixture.h"

namespace crowdrig {
namespace {

class HitTest : public UiFixture {};

TEST_F(HitTest, TopmostElementInDrawOrderWins) {
    SceneObject& canvas = MakeCanvas();
    // back covers 100 to 500 on both axes and front 300 to 700, so they overlap from 300 to 500.
    // child sits at back's corner and covers 100 to 150.
    SceneObject& back = MakeBox(canvas, {100, 100}, {400, 400}, "back");
    SceneObject& front = MakeBox(canvas, {300, 300}, {400, 400}, "front");
    SceneObject& child = MakeBox(back, {0, 0}, {50, 50}, "child"); // inside back, under front
    EXPECT_EQ(&ui.HitTest({120, 120})->Owner(), &child);
    EXPECT_EQ(&ui.HitTest({350, 350})->Owner(), &front);
    EXPECT_EQ(&ui.HitTest({250, 250})->Owner(), &back);
    EXPECT_EQ(ui.HitTest({900, 900}), nullptr);
    EXPECT_FALSE(ui.IsPointerOverUI({900, 900}));
    EXPECT_TRUE(ui.IsPointerOverUI({350, 350}));
}

TEST_F(HitTest, FadeGroupsThatStopBlockingLetTouchesThroughToWhatLiesBehind) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& behind = MakeBox(canvas, {0, 0}, {1000, 1000}, "behind");
    SceneObject& window = world.CreateObject("window", &canvas);
    window.AddComponent<RectTransform>().Stretch();
    FadeGroup& outer = window.AddComponent<FadeGroup>();
    SceneObject& panel = world.CreateObject("panel", &window);
    panel.AddComponent<RectTransform>().Stretch();
    FadeGroup& inner = panel.AddComponent<FadeGroup>();
    MakeBox(panel, {100, 100}, {200, 200}, "button");
    const Vec2 onButton{150, 150};

    struct Case {
        bool outerBlocks, innerBlocks;
        float outerAlpha;
        bool buttonHit;
    };
    const Case cases[] = {
        {true, true, 1, true},   // both block: the button is hit
        {false, true, 1, false}, // an outer group that stops blocking wins over an inner one that blocks
        {true, false, 1, false}, // the inner group alone lets touches through
        {true, true, 0, true},   // a transparent window still blocks while its flag says so
    };
    // The groups are shared between the cases, so all three properties are set again in each pass.
    for (const Case& c : cases) {
        outer.SetBlocksInput(c.outerBlocks);
        inner.SetBlocksInput(c.innerBlocks);
        outer.SetAlpha(c.outerAlpha);
        const Graphic* hit = ui.HitTest(onButton);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Owner().Name() == "button", c.buttonHit)
            << c.outerBlocks << c.innerBlocks << c.outerAlpha;
        if (!c.buttonHit) {
            EXPECT_EQ(&hit->Owner(), &behind);
        }
    }
}

TEST_F(HitTest, DisabledCanvasesAndInactiveObjectsTakeNoTouch) {
    SceneObject& low = MakeCanvas(0);
    SceneObject& high = MakeCanvas(5);
    SceneObject& lowBox = MakeBox(low, {0, 0}, {500, 500}, "low");
    SceneObject& highBox = MakeBox(high, {0, 0}, {500, 500}, "high");
    EXPECT_EQ(&ui.HitTest({10, 10})->Owner(), &highBox); // higher sort order draws on top

    // -1 puts high below low's 0, which reverses the order although high was created later.
    high.GetComponent<Canvas>()->SetSortOrder(-1);
    EXPECT_EQ(&ui.HitTest({10, 10})->Owner(), &lowBox);

    low.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(&ui.HitTest({10, 10})->Owner(), &highBox);
    highBox.SetActive(false);
    EXPECT_EQ(ui.HitTest({10, 10}), nullptr);
}

TEST_F(HitTest, NestedCanvasIsItsOwnLayerAndDisablingItHidesItsBranch) {
    SceneObject& root = MakeCanvas(0);
    SceneObject& window = world.CreateObject("window", &root);
    Canvas& windowCanvas = window.AddComponent<Canvas>();
    window.AddComponent<RectTransform>();
    windowCanvas.SetSortOrder(3);
    SceneObject& inside = MakeBox(window, {0, 0}, {100, 100}, "inside");
    SceneObject& over = MakeBox(root, {0, 0}, {100, 100}, "over"); // later in the root, lower layer
    EXPECT_EQ(&ui.HitTest({50, 50})->Owner(), &inside);
    windowCanvas.SetEnabled(false);
    EXPECT_EQ(&ui.HitTest({50, 50})->Owner(), &over);
}

TEST_F(HitTest, ScaledAndRotatedElementsAreHitWhereTheyAreDrawn) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& box = MakeBox(canvas, {500, 500}, {200, 100});
    RectTransform& rt = *box.GetComponent<RectTransform>();
    // With the pivot in the middle the box covers x 400 to 600 and y 450 to 550, so (590, 500) is
    // inside. After the quarter turn it covers x 450 to 550 and y 400 to 600, and the same point
    // is outside.
    rt.SetPivot({0.5f, 0.5f}); // centre at (500, 500)
    EXPECT_TRUE(ui.IsPointerOverUI({590, 500}));
    rt.SetRotationDegrees(90); // now 100 wide, 200 tall
    EXPECT_FALSE(ui.IsPointerOverUI({590, 500}));
    EXPECT_TRUE(ui.IsPointerOverUI({500, 590}));
    // A zero scale leaves no area and has no inverse, so even the pivot point must miss.
    rt.SetScale({0, 0, 1}); // scaled to nothing
    EXPECT_FALSE(ui.IsPointerOverUI({500, 500}));
}

TEST_F(HitTest, NonTouchTargetsAreIgnored) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& box = MakeBox(canvas, {0, 0}, {100, 100});
    // The box is the canvas's sole graphic, so once it is ignored nothing remains to be hit.
    box.GetComponent<Image>()->SetTouchTarget(false);
    EXPECT_FALSE(ui.IsPointerOverUI({50, 50}));
}

} // namespace
} // namespace crowdrig

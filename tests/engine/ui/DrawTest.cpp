/*
 * Draws the UI into a RecordingPainter and checks the quads and labels it received, so sizes,
 * colours and order can be compared as plain values. A test builds its canvas, calls DrawOverlay
 * and reads the recorded lists; before drawing again it clears them, so that counts and indexes
 * refer to one pass. The last test calls ParseRichText alone and needs neither a world nor a
 * painter.
 */
#include "RecordingPainter.h"
#include "UiFixture.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace crowdrig {
namespace {

class Drawing : public UiFixture {};

TEST_F(Drawing, CanvasesDrawInSortOrderAndDisabledOnesDrawNothing) {
    // The canvas with the higher order is created first, so drawing in order of creation would
    // fail the test. The later quad lies on top.
    SceneObject& top = MakeCanvas(2);
    SceneObject& bottom = MakeCanvas(1);
    MakeBox(top, {0, 0}, {10, 10}).GetComponent<Image>()->SetColor(Color::FromHex(0xFF0000));
    MakeBox(bottom, {0, 0}, {10, 10}).GetComponent<Image>()->SetColor(Color::FromHex(0x00FF00));
    RecordingPainter painter;
    ui.DrawOverlay(painter);
    ASSERT_EQ(painter.quads.size(), 2u);
    EXPECT_EQ(painter.quads[0].style.color, Color::FromHex(0x00FF00));
    EXPECT_EQ(painter.quads[1].style.color, Color::FromHex(0xFF0000));

    top.GetComponent<Canvas>()->SetEnabled(false);
    painter.quads.clear();
    ui.DrawOverlay(painter);
    ASSERT_EQ(painter.quads.size(), 1u);
}

TEST_F(Drawing, AlphaMultipliesDownNestedFadeGroups) {
    SceneObject& canvas = MakeCanvas();
    canvas.AddComponent<FadeGroup>().SetAlpha(0.5f);
    SceneObject& panel = MakeBox(canvas, {0, 0}, {100, 100});
    panel.AddComponent<FadeGroup>().SetAlpha(0.5f);
    panel.GetComponent<Image>()->SetColor(COLOR_WHITE.WithAlpha(0.8f));
    SceneObject& hidden = MakeBox(panel, {0, 0}, {10, 10});
    hidden.AddComponent<FadeGroup>().SetAlpha(0);
    RecordingPainter painter;
    ui.DrawOverlay(painter);
    ASSERT_EQ(painter.quads.size(), 1u); // the fully faded branch is skipped
    // The group alphas and the image's own multiply: 0.5 x 0.5 x 0.8 = 0.2.
    EXPECT_FLOAT_EQ(painter.quads[0].style.color.a, 0.2f);
}

TEST_F(Drawing, ImagesPassShapeFillAndGradientToThePainter) {
    // At this screen size one canvas unit is half a pixel, so the painter should get x 100 as 50,
    // width 400 as 200 and corner radius 40 as 20.
    world.Device().screenWidth = 540;
    world.Device().screenHeight = 960;
    SceneObject& canvas = MakeCanvas();
    SceneObject& box = MakeBox(canvas, {100, 100}, {400, 200});
    Image& image = *box.GetComponent<Image>();
    image.SetShape(ImageShape::RoundedRectangle);
    image.SetCornerRadius(40);
    image.SetFillMethod(ImageFill::Radial);
    image.SetFillAmount(1.7f); // clamped
    GradientEffect& gradient = box.AddComponent<GradientEffect>();
    gradient.SetTop(Color::FromHex(0x30D158));
    gradient.SetBottom(Color::FromHex(0x28B84C));
    RecordingPainter painter({540, 960});
    ui.DrawOverlay(painter);
    ASSERT_EQ(painter.quads.size(), 1u);
    const auto& q = painter.quads[0];
    EXPECT_NEAR(q.rect.x, 50, 1e-3f);
    EXPECT_NEAR(q.rect.width, 200, 1e-3f);
    EXPECT_NEAR(q.style.cornerRadius, 20, 1e-3f);
    EXPECT_EQ(q.style.fill, ImageFill::Radial);
    EXPECT_FLOAT_EQ(q.style.fillAmount, 1);
    EXPECT_EQ(q.style.gradientTop, Color::FromHex(0x30D158));
    // Disabling the effect must bring the top colour back to alpha 0 on the next draw, with no
    // stale gradient left in the style.
    gradient.SetEnabled(false);
    painter.quads.clear();
    ui.DrawOverlay(painter);
    EXPECT_EQ(painter.quads[0].style.gradientTop.a, 0);
}

TEST_F(Drawing, TextScalesWithTheScreenAndRichTextDrawsAsColouredRuns) {
    world.Device().screenWidth = 540;
    world.Device().screenHeight = 960;
    SceneObject& canvas = MakeCanvas();
    SceneObject& label = world.CreateObject("label", &canvas);
    label.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {0, 0}, {1000, 100});
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(80);
    text.SetOutline(3, COLOR_BLACK);
    text.SetText("Level 5");
    RecordingPainter painter({540, 960});
    ui.DrawOverlay(painter);
    ASSERT_EQ(painter.labels.size(), 1u);
    // Font size and outline shrink by the same half as the layout, 80 to 40 and 3 to 1.5, so the
    // outline keeps its proportion to the letters.
    EXPECT_FLOAT_EQ(painter.labels[0].style.size, 40);
    EXPECT_FLOAT_EQ(painter.labels[0].style.outlineWidth, 1.5f);

    // The tags are not drawn: they split the text into two labels, and only the first takes the
    // red.
    text.SetText("<color=red>Empty</color>!");
    painter.labels.clear();
    ui.DrawOverlay(painter);
    ASSERT_EQ(painter.labels.size(), 2u);
    EXPECT_EQ(painter.labels[0].text, "Empty");
    EXPECT_EQ(painter.labels[0].style.color, Color::FromHex(0xFF0000));
    EXPECT_EQ(painter.labels[1].text, "!");
    // centred as a whole: 6 characters of 20 px in a 500 px box
    EXPECT_NEAR(painter.labels[0].box.x, (500 - 120) / 2.0f, 1e-3f);
}

TEST(RichTextTest, SplitsTagsIntoRunsAndKeepsUnknownTags) {
    struct Case {
        const char* input;
        std::vector<RichTextRun> runs;
    };
    // The tag's green is full green, not the darker CSS colour of the same name.
    const Color green = Color::FromHex(0x00FF00);
    // In the eight-digit colour the last pair is alpha: 0x80 is 128, hence 128 / 255. Markup that
    // is not understood, an unmatched closing tag or a lone less-than sign stays in the text, so
    // nothing the player should read goes missing.
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt, false}}},
        {"<color=green>Saved!</color>", {{"Saved!", green, false}}},
        {"a<b>b</b>", {{"a", std::nullopt, false}, {"b", std::nullopt, true}}},
        {"<color=#FF000080>x</color>", {{"x", Color::FromHex(0xFF0000, 128 / 255.0f), false}}},
        {"<size=3>x</color>", {{"<size=3>x</color>", std::nullopt, false}}}, // unknown and unmatched
        {"1 < 2", {{"1 < 2", std::nullopt, false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRichText(c.input), c.runs) << c.input;
    }
}

} // namespace
} // namespace crowdrig

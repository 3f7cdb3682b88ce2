/*
 * Draws a sample screen with labels, switches, a slider, a text field, a dropdown and buttons,
 * works it through the pointer, and saves a screenshot. SampleScreen creates elements in canvas
 * units under one root, and its helpers build on each other: Node places an object, Box and Label
 * add graphics to it, and Switch and PillButton combine those. Creation order matters, since later
 * siblings draw over earlier ones. The test sets up world, UI and renderer, builds the scene, taps
 * the controls, checks their state, and captures a frame with the dropdown still open.
 */
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldBuilder.h"
#include "tests/support/ScreenshotWindow.h"
#include "tests/support/UiTouch.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace crowdrig {
namespace {

const Color INK = Color::FromHex(0x1C1C1E);
const Color FIELD = Color::FromHex(0xF2F2F7);
const Color SHADOW{0, 0, 0, 0.16f};

/// Builds the sample screen in canvas units, one helper per kind of element.
class SampleScreen {
public:
    explicit SampleScreen(World& world) : _world(world) {
        _root = &world.CreateObject("canvas");
        _root->AddComponent<Canvas>();
        _root->AddComponent<RectTransform>();
    }
    SceneObject& Root() { return *_root; }

    // The anchor is a single point rather than a span, so the size stays as given whatever the
    // parent's size. pos is the pivot's offset from that point: anchor and pivot {1, 1} with {-40,
    // -80} put the top-right corner 40 in and 80 down.
    SceneObject& Node(SceneObject& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, const char* name) {
        SceneObject& o = _world.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Place(anchor, pivot, pos, size);
        return o;
    }
    Image& Box(SceneObject& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, Color color, float radius,
               const char* name = "box") {
        Image& image = Node(parent, anchor, pivot, pos, size, name).AddComponent<Image>();
        image.SetColor(color);
        if (radius > 0) {
            image.SetShape(ImageShape::RoundedRectangle);
            image.SetCornerRadius(radius);
        }
        return image;
    }
    /// A soft shadow under a rounded box: drawn first, a little lower.
    void Shadow(SceneObject& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, float radius) {
        const Vec2 grow{8, 8};
        // Growing by 8 about the pivot would push the extra to one side, so the position moves by
        // (pivot - 0.5) × 8 to spread 4 to each side, then drops by 10. For pivot {1, 1} at (-40,
        // -80) that gives (-40 + 4, -80 + 4 - 10) = (-36, -86).
        const Vec2 centred = pos + (pivot - Vec2(0.5f)) * grow + Vec2(0, -10);
        // The radius grows by the same 4 as the edges, so the corner curve stays parallel to the
        // box's. The caller must create the box afterwards, or the shadow would cover it.
        Box(parent, anchor, pivot, centred, size + grow, SHADOW, radius + 4, "shadow");
    }
    Text& Label(SceneObject& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, std::string_view text,
                float fontSize, Color color, HAlign align = HAlign::Center, bool bold = false) {
        Text& label = Node(parent, anchor, pivot, pos, size, "label").AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetColor(color);
        label.SetAlignment(align, VAlign::Middle);
        label.SetBold(bold);
        // Text lies over buttons and fields, so as a touch target it would be hit in place of the
        // control below.
        label.SetTouchTarget(false);
        return label;
    }

    /// An on/off switch whose knob slides and whose track turns green when on.
    Toggle& Switch(SceneObject& panel, float y) {
        Image& track = Box(panel, {1, 1}, {1, 0.5f}, {-60, y}, {170, 96}, FIELD, 48, "switch");
        Toggle& toggle = track.Owner().AddComponent<Toggle>();
        // The knob is 80 wide, so a centre at 48 leaves 8 units to the left edge when off, and 122
        // leaves 170 - 122 - 40 = 8 to the right edge when on.
        Image& knob = Box(track.Owner(), {0, 0.5f}, {0.5f, 0.5f}, {48, 0}, {80, 80}, COLOR_WHITE, 0, "knob");
        knob.SetShape(ImageShape::Circle);
        // The listener outlives this call, so it captures plain pointers by value instead of
        // referring to locals.
        RectTransform* knobRect = knob.Rect();
        Image* trackImage = &track;
        auto show = [knobRect, trackImage](bool on) {
            knobRect->SetAnchoredPosition({on ? 122.0f : 48.0f, 0});
            trackImage->SetColor(on ? Color::FromHex(0x30D158) : Color::FromHex(0xD1D1D6));
        };
        toggle.ValueChangedEvent().AddListener(show);
        // The starting value is set without an event, so show runs by hand to bring knob and track
        // in line with it.
        toggle.SetIsOnWithoutNotify(true);
        show(true);
        return toggle;
    }

    Button& PillButton(Vec2 pos, Vec2 size, Color bottom, Color top, std::string_view caption, float fontSize,
                       Color outline) {
        // Half the height as radius rounds the ends into semicircles, for example 90 for a
        // 180-high button. The shadow goes in before the face, so the face is the last child added
        // to the root.
        Shadow(*_root, {0, 0}, {0, 0}, pos, size, size.y * 0.5f);
        Image& face = Box(*_root, {0, 0}, {0, 0}, pos, size, COLOR_WHITE, size.y * 0.5f, "button");
        GradientEffect& gradient = face.Owner().AddComponent<GradientEffect>();
        gradient.SetBottom(bottom);
        gradient.SetTop(top);
        Text& label = Label(face.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, size, caption, fontSize,
                            COLOR_WHITE, HAlign::Center, true);
        label.SetOutline(3, outline);
        return face.Owner().AddComponent<Button>();
    }

private:
    World& _world;
    SceneObject* _root = nullptr;
};

TEST(UiScreenshot, SampleCanvasIsLegibleAtPhoneSize) {
    test::ScreenshotWindow screen;
    if (!screen.IsOpen()) {
        GTEST_SKIP() << screen.Error();
    }
    World world;
    // This is half of 1080 × 1920, so a canvas unit is half a pixel; the taps and the sampled
    // pixel further down use pixels.
    world.Device().screenWidth = 540;
    world.Device().screenHeight = 960;
    UiSystem& ui = WorldBuilder(world).Ui();
    RenderSystem& render = screen.AddRenderSystem(world);
    ASSERT_EQ(render.FontError(), "");
    render.AddOverlay(ui);

    SampleScreen s(world);
    SceneObject& root = s.Root();
    // Sky-tinted backdrop.
    Image& sky = s.Box(root, {0, 0}, {0, 0}, {0, 0}, {0, 0}, COLOR_WHITE, 0, "sky");
    sky.Rect()->Stretch();
    GradientEffect& skyGradient = sky.Owner().AddComponent<GradientEffect>();
    skyGradient.SetTop(Color::FromHex(0x5EB8FF));
    skyGradient.SetBottom(Color::FromHex(0xCDEBFF));

    // Header: level caption and the coin counter.
    s.Label(root, {0.5f, 1}, {0.5f, 1}, {0, -60}, {700, 130}, "Level 5", 96, COLOR_WHITE, HAlign::Center,
            true)
        .SetOutline(3, INK);
    s.Shadow(root, {1, 1}, {1, 1}, {-40, -80}, {260, 96}, 48);
    Image& coinPill = s.Box(root, {1, 1}, {1, 1}, {-40, -80}, {260, 96}, COLOR_WHITE, 48, "coins");
    Image& coin =
        s.Box(coinPill.Owner(), {0, 0.5f}, {0.5f, 0.5f}, {50, 0}, {68, 68}, Color::FromHex(0xFFD60A), 0);
    coin.SetShape(ImageShape::Circle);
    s.Label(coinPill.Owner(), {0, 0.5f}, {0, 0.5f}, {96, 0}, {150, 90}, "1250", 48, INK, HAlign::Left, true);

    // Partial fills: a radial timer and a popularity bar.
    Image& timerTrack =
        s.Box(root, {0, 1}, {0.5f, 0.5f}, {130, -290}, {150, 150}, COLOR_WHITE.WithAlpha(0.45f), 0);
    timerTrack.SetShape(ImageShape::Circle);
    Image& timer =
        s.Box(root, {0, 1}, {0.5f, 0.5f}, {130, -290}, {150, 150}, Color::FromHex(0xFF9F0A), 0, "timer");
    timer.SetShape(ImageShape::Circle);
    timer.SetFillMethod(ImageFill::Radial);
    timer.SetFillAmount(0.7f);
    // The face covers the middle of the two 150-wide discs and leaves a ring (150 - 104) / 2 = 23
    // units wide, of which 70 % shows the timer colour.
    Image& timerFace = s.Box(root, {0, 1}, {0.5f, 0.5f}, {130, -290}, {104, 104}, COLOR_WHITE, 0);
    timerFace.SetShape(ImageShape::Circle);
    s.Label(timerFace.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 104}, "7s", 44, INK, HAlign::Center,
            true);
    s.Label(root, {0, 1}, {0, 0.5f}, {250, -250}, {700, 70}, "Popularity", 44, COLOR_WHITE, HAlign::Left,
            true)
        .SetOutline(3, INK);
    s.Box(root, {0, 1}, {0, 0.5f}, {250, -320}, {760, 52}, COLOR_WHITE.WithAlpha(0.55f), 26);
    Image& bar = s.Box(root, {0, 1}, {0, 0.5f}, {250, -320}, {760, 52}, Color::FromHex(0x2F7DF6), 26, "bar");
    bar.SetFillMethod(ImageFill::Horizontal);
    bar.SetFillAmount(0.65f);

    // Settings panel.
    s.Shadow(root, {0.5f, 0}, {0.5f, 0}, {0, 560}, {960, 920}, 48);
    SceneObject& panel =
        s.Box(root, {0.5f, 0}, {0.5f, 0}, {0, 560}, {960, 920}, COLOR_WHITE, 48, "panel").Owner();
    s.Label(panel, {0.5f, 1}, {0.5f, 1}, {0, -30}, {880, 110}, "Settings", 72, INK, HAlign::Center, true);
    s.Label(panel, {0, 1}, {0, 0.5f}, {60, -200}, {500, 100}, "Vibration", 48, INK, HAlign::Left);
    s.Switch(panel, -200);
    s.Label(panel, {0, 1}, {0, 0.5f}, {60, -320}, {500, 100}, "Sound", 48, INK, HAlign::Left);
    // This toggle is kept for the check below; Switch leaves it on, so one tap must turn it off.
    Toggle& sound = s.Switch(panel, -320);

    s.Label(panel, {0, 1}, {0, 0.5f}, {60, -430}, {500, 80}, "Field of view", 48, INK, HAlign::Left);
    Text& fovValue = s.Label(panel, {1, 1}, {1, 0.5f}, {-60, -430}, {300, 80}, "", 48,
                             Color::FromHex(0x0A84FF), HAlign::Right, true);
    SceneObject& sliderObject = s.Node(panel, {0.5f, 1}, {0.5f, 0.5f}, {0, -520}, {840, 80}, "slider");
    sliderObject.AddComponent<Image>().SetColor(COLOR_CLEAR); // the touch area
    Slider& slider = sliderObject.AddComponent<Slider>();
    s.Box(sliderObject, {0, 0.5f}, {0, 0.5f}, {0, 0}, {840, 20}, Color::FromHex(0xE5E5EA), 10);
    Image& fill =
        s.Box(sliderObject, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 20}, Color::FromHex(0x0A84FF), 10, "fill");
    fill.Rect()->SetAnchors({0, 0.5f}, {0, 0.5f});
    fill.Rect()->SetSizeDelta({0, 20});
    // A bare node carries both the shadow and the white disc, so moving this one rectangle as the
    // slider's handle moves the two together.
    SceneObject& knob = s.Node(sliderObject, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {76, 76}, "knob");
    s.Box(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -4}, {80, 80}, SHADOW, 0).SetShape(ImageShape::Circle);
    s.Box(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {76, 76}, COLOR_WHITE, 0).SetShape(ImageShape::Circle);
    slider.SetMaxValue(120);
    slider.SetFillRect(fill.Rect());
    slider.SetHandleRect(knob.GetComponent<RectTransform>());
    // The cast drops the fraction, so a value of 72.9 shows as 72°.
    slider.ValueChangedEvent().AddListener(
        [&](float v) { fovValue.SetText(std::to_string(static_cast<int>(v)) + "°"); });

    Image& inputBox = s.Box(panel, {0.5f, 1}, {0.5f, 0.5f}, {0, -650}, {840, 110}, FIELD, 28, "input");
    TextInput& input = inputBox.Owner().AddComponent<TextInput>();
    Text& typed = s.Label(inputBox.Owner(), {0, 0}, {0, 0}, {36, 0}, {770, 110}, "", 44, INK, HAlign::Left);
    // Anchors on opposite corners make the label follow the field: it is 840 - 72 = 768 wide,
    // which leaves 36 on either side.
    typed.Rect()->SetAnchors({0, 0}, {1, 1});
    typed.Rect()->SetSizeDelta({-72, 0});
    typed.Rect()->SetPivot({0.5f, 0.5f});
    typed.Rect()->SetAnchoredPosition({0, 0});
    Text& hint = s.Label(inputBox.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {770, 110}, "Preset name", 44,
                         Color::FromHex(0x8E8E93), HAlign::Left);
    input.SetLabels(&typed, &hint);

    Image& dropBox = s.Box(panel, {0.5f, 1}, {0.5f, 0.5f}, {0, -790}, {840, 110}, FIELD, 28, "dropdown");
    Dropdown& dropdown = dropBox.Owner().AddComponent<Dropdown>();
    Text& caption =
        s.Label(dropBox.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {770, 110}, "", 44, INK, HAlign::Left);
    const Color chevron = Color::FromHex(0x8E8E93);
    // Two short strokes with centres 16 units apart and opposite tilts meet to form the chevron.
    s.Box(dropBox.Owner(), {1, 0.5f}, {0.5f, 0.5f}, {-70, -2}, {28, 8}, chevron, 4)
        .Rect()
        ->SetRotationDegrees(-45);
    s.Box(dropBox.Owner(), {1, 0.5f}, {0.5f, 0.5f}, {-54, -2}, {28, 8}, chevron, 4)
        .Rect()
        ->SetRotationDegrees(45);
    dropdown.SetCaption(&caption);
    dropdown.SetOptions({"Default", "Bright", "Night"});
    dropdown.SetValueWithoutNotify(1);

    // Call to action and a secondary button.
    s.PillButton({60, 90}, {330, 160}, Color::FromHex(0x0A6CDB), Color::FromHex(0x0A84FF), "RESET", 60,
                 Color::FromHex(0x064A99));
    int started = 0;
    // START must stay the last thing added to the root, because the tap below finds it as the
    // root's last child.
    s.PillButton({430, 80}, {590, 180}, Color::FromHex(0x28B84C), Color::FromHex(0x30D158), "START", 88,
                 Color::FromHex(0x1C7A34))
        .ClickEvent()
        .AddListener([&] { ++started; });

    // Play with it through the pointer, as a finger would.
    world.Tick();
    auto tap = [&](Vec2 at) { test::TapUi(world, ui, at); };
    tap(test::ScreenCentre(sound.Owner()));
    const Rect2D sliderRect = slider.Rect()->ScreenRect();
    // 60 % of the way along a range up to 120 should give 0.6 × 120 = 72.
    tap({sliderRect.x + sliderRect.width * 0.6f, sliderRect.y + sliderRect.height * 0.5f});
    tap(test::ScreenCentre(inputBox.Owner()));
    // The text is meant for the field that was just tapped, so the tap has to come first.
    ui.OnTextInput("My preset");
    tap(test::ScreenCentre(root.Child(root.ChildCount() - 1))); // START, while nothing is open
    tap(test::ScreenCentre(dropBox.Owner()));
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(sound.IsOn());
    EXPECT_NEAR(slider.Value(), 72, 0.5f);
    EXPECT_EQ(input.GetText(), "My preset");
    ASSERT_TRUE(dropdown.IsExpanded());

    // Capture and screenshot are both requested before the tick, because that tick draws the frame
    // they use.
    render.SetCaptureFrames(true);
    const auto file = test::ScreenshotWindow::ShotFile("ui-sample-canvas.png");
    render.RequestScreenshot(file);
    world.Tick();
    EXPECT_TRUE(std::filesystem::exists(file));
    // The open list is drawn over everything: its first entry's row is white.
    const Rect2D list = dropdown.ListRect();
    // y grows upwards, so the sample lies 5 pixels below the list's top edge, near the right end
    // of the first row.
    const Color listPixel = render.CapturedPixel(static_cast<int>(list.x + list.width * 0.9f),
                                                 static_cast<int>(list.y + list.height - 5));
    // FIELD has a red value of 242 / 255 = 0.949, so this limit just excludes the field colour,
    // and the bluer sky tints with it.
    EXPECT_GT(listPixel.r, 0.95f);
    EXPECT_GT(listPixel.b, 0.95f);
    render.RemoveOverlay(ui);
}

} // namespace
} // namespace crowdrig

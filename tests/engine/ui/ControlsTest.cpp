/*
 * Sends taps, drags, typed text and keys to the UI and checks how its controls answer. The usual
 * test places a box on a canvas, adds one control to it and records the control's events in a list
 * or counter, so that a surplus event fails as surely as a missing one. Most tests drive the
 * fixture's UI directly; one builds its own world to follow a finger from the input system to a
 * click. Positions are in canvas units with y growing upwards, and several tests build on the
 * value that the step before left behind.
 */
#include "UiFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/world/WorldBuilder.h"

#include <string>
#include <vector>

namespace crowdrig {
namespace {

class Controls : public UiFixture {};

TEST_F(Controls, ButtonClicksOnlyWhenReleasedOverItAndWhileInteractable) {
    SceneObject& canvas = MakeCanvas();
    FadeGroup& group = canvas.AddComponent<FadeGroup>();
    SceneObject& box = MakeBox(canvas, {100, 100}, {200, 200});
    Button& button = box.AddComponent<Button>();
    std::vector<std::string> log;
    button.PressEvent().AddListener([&] { log.push_back("press"); });
    button.ReleaseEvent().AddListener([&] { log.push_back("release"); });
    button.ClickEvent().AddListener([&] { log.push_back("click"); });

    Tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release", "click"}));
    log.clear();

    // The release still reaches the button that took the press, although the finger is now outside
    // its 100 to 300 range; only the click is withheld.
    Drag({150, 150}, {700, 700}); // slid off before letting go
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));
    log.clear();

    // A group that is not interactable still covers what lies below it, so IsPointerOverUI has to
    // stay true while the button keeps silent.
    group.SetInteractable(false); // still hit, but does nothing
    Tap({150, 150});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ui.IsPointerOverUI({150, 150}));
    // The group is switched on again first, so that the button's own switch is shown to be enough
    // to stop a tap.
    group.SetInteractable(true);
    button.SetInteractable(false);
    Tap({150, 150});
    EXPECT_TRUE(log.empty());
}

TEST_F(Controls, PointerSamplesFedBeforeATickAreDispatchedInTheInputStep) {
    SceneObject& canvas = MakeCanvas();
    Button& button = MakeBox(canvas, {0, 0}, {100, 100}).AddComponent<Button>();
    int clicks = 0;
    button.ClickEvent().AddListener([&] { ++clicks; });
    // Press and release go in as two samples, each followed by a tick that consumes it; a click
    // needs both.
    ui.SetPointer({{50, 50}, true, true, false});
    world.Tick();
    ui.SetPointer({{50, 50}, false, false, true});
    world.Tick();
    world.Tick(); // a sample is used once
    EXPECT_EQ(clicks, 1);
}

TEST(ControlsFromInput, TheInputSystemsFingerClicksAndACancelledTouchDoesNot) {
    World world;
    auto script = std::make_unique<ScriptedPointer>();
    // Taken before the pointer is moved into the world's input, since script is null after that
    // while the reference still leads to the same object.
    ScriptedPointer& finger = *script;
    WorldBuilder(world).Input(std::move(script)); // sampled before the UI reads it
    WorldBuilder(world).Ui();
    SceneObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& box = world.CreateObject("button", &canvas);
    box.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {100, 100}, {200, 200});
    box.AddComponent<Image>();
    Button& button = box.AddComponent<Button>();
    int clicks = 0;
    int releases = 0;
    button.ClickEvent().AddListener([&] { ++clicks; });
    button.ReleaseEvent().AddListener([&] { ++releases; });

    finger.Tap({150, 150});
    world.TickSeconds(0.1f);
    EXPECT_EQ(clicks, 1);
    finger.Press({150, 150});
    // A cancelled touch still raises the release event, so releases reaches 2 with clicks left at
    // 1. A listener that undoes its press effect on release is therefore called in both cases.
    finger.Cancel();
    world.TickSeconds(0.1f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, 2);
}

TEST_F(Controls, ToggleFiresOnlyWhenTheValueChanges) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& box = MakeBox(canvas, {0, 0}, {100, 100});
    Toggle& toggle = box.AddComponent<Toggle>();
    SceneObject& mark = MakeBox(box, {10, 10}, {80, 80});
    toggle.SetGraphic(mark.GetComponent<Image>());
    std::vector<bool> fired;
    toggle.ValueChangedEvent().AddListener([&](bool on) { fired.push_back(on); });

    toggle.SetIsOn(false); // unchanged
    toggle.SetIsOn(true);
    toggle.SetIsOn(true); // unchanged
    // The silent setter skips the event but must still hide the mark, or the picture would no
    // longer match the value.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.GetComponent<Image>()->IsEnabled());
    // This point lies in the box but outside the mark, which starts at 10. The tap turns the
    // toggle from off to on, so the second entry is true again: the change to false in between was
    // silent.
    Tap({5, 5});
    EXPECT_EQ(fired, (std::vector<bool>{true, true}));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.GetComponent<Image>()->IsEnabled());

    toggle.SetInteractable(false);
    Tap({5, 5});
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(Controls, SliderClampsToItsRangeAndFiresOnlyOnChange) {
    SceneObject& canvas = MakeCanvas();
    Slider& slider = MakeBox(canvas, {0, 0}, {1000, 100}).AddComponent<Slider>();
    std::vector<float> fired;
    slider.ValueChangedEvent().AddListener([&](float v) { fired.push_back(v); });

    slider.SetMinValue(-180);
    slider.SetMaxValue(180);
    EXPECT_TRUE(fired.empty()); // 0 is still inside the range

    struct Case {
        float set;
        float expected;
        bool fires;
    };
    // The rows run in order on one slider and depend on each other: 500 fires nothing only because
    // 270 has already left the value at 180.
    const Case cases[] = {
        {90, 90, true},     // inside the range
        {90, 90, false},    // same value again
        {270, 180, true},   // above the range: clamped to the maximum
        {500, 180, false},  // clamped to the same maximum: no change
        {-999, -180, true}, // below the range
    };
    for (const Case& c : cases) {
        fired.clear();
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.set;
        EXPECT_EQ(fired.size(), c.fires ? 1u : 0u) << c.set;
    }

    fired.clear();
    // The table leaves the value at -180, so the new minimum lifts it to 0 and fires once. The
    // silent set that follows must leave the count at that one event.
    slider.SetMinValue(0); // narrowing the range moves the value, which is a change
    EXPECT_EQ(fired, (std::vector<float>{0}));
    slider.SetValueWithoutNotify(120);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FLOAT_EQ(slider.Value(), 120);
}

TEST_F(Controls, SliderFollowsTheFingerAndMovesItsFill) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& bar = MakeBox(canvas, {40, 0}, {1000, 100});
    Slider& slider = bar.AddComponent<Slider>();
    SceneObject& fill = world.CreateObject("fill", &bar);
    RectTransform& fillRect = fill.AddComponent<RectTransform>();
    fillRect.SetAnchors({0, 0}, {1, 1});
    slider.SetMaxValue(10);
    slider.SetFillRect(&fillRect);
    // The bar starts at x = 40 and is 1000 wide, so letting go 750 units in gives 0.75 of the
    // range 0 to 10, which is 7.5. The fill's right anchor takes the fraction 0.75, not the value.
    Drag({40 + 100, 50}, {40 + 750, 50});
    EXPECT_NEAR(slider.Value(), 7.5f, 1e-3f);
    EXPECT_NEAR(fillRect.AnchorMax().x, 0.75f, 1e-4f);
}

TEST_F(Controls, DropdownSetsWithoutNotifyingAndPicksFromItsOpenList) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& box = MakeBox(canvas, {100, 1000}, {600, 100});
    Dropdown& dropdown = box.AddComponent<Dropdown>();
    SceneObject& captionObject = world.CreateObject("caption", &box);
    captionObject.AddComponent<RectTransform>().Stretch();
    Text& caption = captionObject.AddComponent<Text>();
    dropdown.SetCaption(&caption);
    std::vector<int> fired;
    dropdown.ValueChangedEvent().AddListener([&](int v) { fired.push_back(v); });

    dropdown.SetOptions({"Default", "Bright", "Night"});
    EXPECT_EQ(caption.GetText(), "Default");
    dropdown.SetValueWithoutNotify(2);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(caption.GetText(), "Night");
    dropdown.SetValue(2);
    EXPECT_TRUE(fired.empty()); // no change
    // Clamping comes before the comparison: 7 becomes 2, which is already selected, so no event is
    // due.
    dropdown.SetValue(7);       // clamped to the last option
    EXPECT_TRUE(fired.empty());

    Tap({200, 1050});
    ASSERT_TRUE(dropdown.IsExpanded());
    const Rect2D list = dropdown.ListRect();
    EXPECT_LT(list.y + list.height, 1000.0f); // below the box
    EXPECT_TRUE(ui.IsPointerOverUI({200, list.y + 10}));
    // With y growing upwards, the first entry is at the top of the list, so the tap lands 10 units
    // below its upper edge.
    Tap({200, list.y + list.height - 10}); // first entry
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(fired, (std::vector<int>{0}));
    EXPECT_EQ(dropdown.SelectedText(), "Default");

    Tap({200, 1050});
    // Closing without a pick leaves the event count at the one from the first choice.
    Tap({1000, 1800}); // outside: closes, picks nothing
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Controls, TextInputTypesAndEndsEditsWithACancelledFlag) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& box = MakeBox(canvas, {0, 0}, {600, 100});
    TextInput& input = box.AddComponent<TextInput>();
    SceneObject& label = world.CreateObject("label", &box);
    label.AddComponent<RectTransform>().Stretch();
    Text& text = label.AddComponent<Text>();
    input.SetLabels(&text, nullptr);
    input.SetContent(InputContent::Integer);
    std::vector<std::pair<std::string, bool>> ended;
    input.EndEditEvent().AddListener(
        [&](const std::string& s, bool cancelled) { ended.emplace_back(s, cancelled); });

    ui.OnTextInput("9"); // not focused yet: ignored
    EXPECT_EQ(input.GetText(), "");
    Tap({10, 10});
    ASSERT_TRUE(input.IsFocused());
    // The letter is dropped and the rest kept, giving -25. The next input adds its 0, but its
    // minus is refused because a sign is only valid in front: -250.
    ui.OnTextInput("-2a5"); // letters are not integers
    ui.OnTextInput("0-");
    EXPECT_EQ(input.GetText(), "-250");
    ui.OnKey(UiKey::Backspace);
    ui.OnKey(UiKey::Return);
    EXPECT_EQ(text.GetText(), "-25");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], (std::pair<std::string, bool>{"-25", false}));

    Tap({10, 10});
    ui.OnTextInput("7");
    // The event carries the restored text, not the discarded one, along with the cancelled flag.
    ui.OnKey(UiKey::Escape); // cancelled: the text goes back
    EXPECT_EQ(ended.back(), (std::pair<std::string, bool>{"-25", true}));
    EXPECT_EQ(input.GetText(), "-25");

    Tap({10, 10});
    // Nothing was typed this time, yet the edit still ends with an event, the third, and it is not
    // marked as cancelled.
    Tap({900, 900}); // a touch elsewhere ends the edit normally
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_FALSE(ended.back().second);
}

TEST_F(Controls, TextInputHonoursItsLimitInCharactersNotBytes) {
    SceneObject& canvas = MakeCanvas();
    TextInput& input = MakeBox(canvas, {0, 0}, {600, 100}).AddComponent<TextInput>();
    input.SetCharacterLimit(3);
    Tap({10, 10});
    // Each of these characters takes three bytes in UTF-8, so a limit counted in bytes would let
    // only the first one in. Backspace must likewise remove a whole character, or it would leave a
    // broken one behind.
    ui.OnTextInput("日本語です");
    EXPECT_EQ(input.GetText(), "日本語");
    ui.OnKey(UiKey::Backspace);
    EXPECT_EQ(input.GetText(), "日本");
}

TEST_F(Controls, ColorPickerPicksFromItsSquareAndStripAndFiresOnlyOnChange) {
    SceneObject& canvas = MakeCanvas();
    ColorPicker& picker = MakeBox(canvas, {0, 0}, {1000, 500}).AddComponent<ColorPicker>();
    std::vector<Color> fired;
    picker.ValueChangedEvent().AddListener([&](const Color& c) { fired.push_back(c); });

    picker.SetColorWithoutNotify(Color::FromHex(0xFF0000));
    picker.SetColor(Color::FromHex(0xFF0000)); // same colour
    EXPECT_TRUE(fired.empty());
    picker.SetColor(Color::FromHex(0x0000FF));
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(picker.Hsv().x, 240, 1e-3f);

    // White has no hue of its own, so a hue worked out again from the colour would be lost; the
    // picker has to keep 240 itself.
    Tap({1, 499}); // top left of the square: white, hue kept
    EXPECT_NEAR(fired.back().r, 1, 0.01f);
    EXPECT_NEAR(fired.back().b, 1, 0.01f);
    EXPECT_NEAR(picker.Hsv().x, 240, 1e-3f);
    // A third of the strip's 360 degrees is 120. Saturation is still close to 0 from the last tap,
    // so the colour stays nearly white until the square is tapped again.
    Tap({999, 500.0f / 3}); // a third up the hue strip: green
    Tap({840, 499});        // back in the square, full saturation and value
    EXPECT_NEAR(picker.Hsv().x, 120, 0.5f);
    EXPECT_GT(fired.back().g, 0.9f);
}

} // namespace
} // namespace crowdrig

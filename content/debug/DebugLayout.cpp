/*
 * Assembles the debug screens' controls from a few primitives. Node creates a placed object, Box
 * adds an image to one and Label adds text; the buttons, switches, sliders, dropdowns and input
 * fields are put together from these. A composite control keeps its component on the outer object
 * and turns touch off on the decorations that lie over it, then hands the component the rects or
 * labels it has to drive. The layout object holds only the world, so the calls share no other
 * state.
 */
#include "content/debug/DebugLayout.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace crowdrig {

namespace {

constexpr Vec2 SWITCH_SIZE{150, 84};
// The knob is 68 across in a track 84 high, which leaves a margin of 8 above and below.
constexpr float KNOB = 68;

} // namespace

// A null parent is allowed here, unlike in the other helpers: the language button template uses it
// to make an object that has no parent yet.
SceneObject& DebugLayout::Node(SceneObject* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position,
                               Vec2 size) {
    SceneObject& o = _world.CreateObject(name, parent);
    o.AddComponent<RectTransform>().Place(anchor, pivot, position, size);
    return o;
}

SceneObject& DebugLayout::Fill(SceneObject& parent, const char* name) {
    SceneObject& o = _world.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

Image& DebugLayout::Box(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position,
                        Vec2 size, const Color& color, float radius) {
    Image& image = Node(&parent, name, anchor, pivot, position, size).AddComponent<Image>();
    image.SetColor(color);
    // Radius 0 leaves the image's shape untouched; callers that want a circle, such as the knobs,
    // set it on the returned image.
    if (radius > 0) {
        image.SetShape(ImageShape::RoundedRectangle);
        image.SetCornerRadius(radius);
    }
    return image;
}

Text& DebugLayout::Label(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position,
                         Vec2 size, std::string_view text, float fontSize, const Color& color, HAlign align,
                         bool bold) {
    Text& label = Node(&parent, name, anchor, pivot, position, size).AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(align, VAlign::Middle);
    label.SetBold(bold);
    // Captions lie over buttons and fields, so they must not take the touch meant for the control
    // underneath.
    label.SetTouchTarget(false);
    return label;
}

Button& DebugLayout::PillButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position,
                                Vec2 size, std::string_view caption, const Color& color, float fontSize) {
    // A radius of half the height makes round ends: a button 100 high gets 50.
    Image& face = Box(parent, name, anchor, pivot, position, size, color, size.y * 0.5f);
    Text& label = Label(face.Owner(), "Caption", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, size, caption, fontSize,
                        COLOR_WHITE, HAlign::Center, true);
    // Replaces the placement given just above, so the caption follows the button's rect instead of
    // keeping a fixed size.
    label.Rect()->Stretch();
    return face.Owner().AddComponent<Button>();
}

Toggle& DebugLayout::Switch(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position) {
    Image& track =
        Box(parent, name, anchor, pivot, position, SWITCH_SIZE, DebugPalette::GREEN, SWITCH_SIZE.y * 0.5f);
    Toggle& toggle = track.Owner().AddComponent<Toggle>();
    // The position given here is only provisional; the show function below moves the knob to its
    // on or off place.
    Image& knob = Box(track.Owner(), "Knob", {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {KNOB, KNOB}, COLOR_WHITE);
    knob.SetShape(ImageShape::Circle);
    knob.SetTouchTarget(false);
    RectTransform* knobRect = knob.Rect();
    Image* trackImage = &track;
    // These are knob centres measured from the track's left edge: 42 when off and 150 - 42 = 108
    // when on. With a knob radius of 34, the gap to the nearer end is 8 in both states.
    const float offX = SWITCH_SIZE.y * 0.5f;
    const float onX = SWITCH_SIZE.x - SWITCH_SIZE.y * 0.5f;
    // Captures pointers and numbers by value because the listener runs long after these locals are
    // gone. The knob and track belong to the toggle's own object and its child.
    auto show = [knobRect, trackImage, offX, onX](bool on) {
        knobRect->SetAnchoredPosition({on ? onX : offX, 0});
        trackImage->SetColor(on ? DebugPalette::GREEN : DebugPalette::OFF);
    };
    toggle.ValueChangedEvent().AddListener(show);
    // Setting the value without notifying does not reach the listener, so show is called by hand
    // to bring the knob and colour in line with it.
    toggle.SetIsOnWithoutNotify(true);
    show(true);
    return toggle;
}

Toggle& DebugLayout::SwitchRow(SceneObject& parent, const char* name, Vec2 position, float width,
                               std::string_view caption, float fontSize) {
    SceneObject& row = Node(&parent, name, {0, 1}, {0, 0.5f}, position, {width, 100});
    // The caption gets what the switch leaves, less a gap of 16: in a row 800 wide that is 800 -
    // 150 - 16 = 634.
    Label(row, "Caption", {0, 0.5f}, {0, 0.5f}, {0, 0}, {width - SWITCH_SIZE.x - 16, 100}, caption, fontSize,
          DebugPalette::INK);
    return Switch(row, "Switch", {1, 0.5f}, {1, 0.5f}, {0, 0});
}

Slider& DebugLayout::HorizontalSlider(SceneObject& parent, const char* name, Vec2 position, float width) {
    // The object is 72 high while the visible track is 16, so a finger need not hit the thin bar
    // exactly. The images inside have touch turned off, which leaves this object's clear image as
    // the target.
    SceneObject& o = Node(&parent, name, {0, 1}, {0, 0.5f}, position, {width, 72});
    o.AddComponent<Image>().SetColor(COLOR_CLEAR); // the touch area
    Slider& slider = o.AddComponent<Slider>();
    Box(o, "Track", {0, 0.5f}, {0, 0.5f}, {0, 0}, {width, 16}, Color::FromHex(0xE5E5EA), 8)
        .SetTouchTarget(false);
    // Starts with no width at the left end; the slider receives this rect below as its fill.
    Image& fill = Box(o, "Fill", {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 16}, DebugPalette::BLUE, 8);
    fill.SetTouchTarget(false);
    fill.Rect()->SetAnchors({0, 0.5f}, {0, 0.5f});
    // A bare node that carries both the shadow and the face, so the slider moves the two together
    // through one handle rect. The shadow is 4 wider and sits 3 lower, so it shows 2 at the sides
    // and 5 below.
    SceneObject& knob = Node(&o, "Knob", {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    Image& knobShadow =
        Box(knob, "Shadow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -3}, {68, 68}, DebugPalette::SHADOW);
    knobShadow.SetShape(ImageShape::Circle);
    knobShadow.SetTouchTarget(false);
    Image& knobFace = Box(knob, "Face", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64}, COLOR_WHITE);
    knobFace.SetShape(ImageShape::Circle);
    knobFace.SetTouchTarget(false);
    slider.SetFillRect(fill.Rect());
    slider.SetHandleRect(knob.GetComponent<RectTransform>());
    return slider;
}

Dropdown& DebugLayout::DropdownField(SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
    Image& box = Box(parent, name, {0, 1}, {0, 0.5f}, position, size, DebugPalette::FIELD, 24);
    Dropdown& dropdown = box.Owner().AddComponent<Dropdown>();
    // Inset 32 on the left and 120 narrower than the field, which keeps 88 free on the right for
    // the chevron.
    Text& caption = Label(box.Owner(), "Caption", {0, 0.5f}, {0, 0.5f}, {32, 0}, {size.x - 120, size.y}, "",
                          40, DebugPalette::INK);
    // Two short bars leaning opposite ways form the chevron. At 45 degrees a bar 26 long spans
    // about 18 across, so centres 15 apart make the inner ends meet.
    Box(box.Owner(), "ChevronL", {1, 0.5f}, {0.5f, 0.5f}, {-62, -2}, {26, 8}, DebugPalette::MUTED, 4)
        .Rect()
        ->SetRotationDegrees(-45);
    Box(box.Owner(), "ChevronR", {1, 0.5f}, {0.5f, 0.5f}, {-47, -2}, {26, 8}, DebugPalette::MUTED, 4)
        .Rect()
        ->SetRotationDegrees(45);
    dropdown.SetCaption(&caption);
    return dropdown;
}

TextInput& DebugLayout::InputField(SceneObject& parent, const char* name, Vec2 position, Vec2 size,
                                   std::string_view hint) {
    Image& box = Box(parent, name, {0, 1}, {0, 0.5f}, position, size, DebugPalette::FIELD, 24);
    TextInput& input = box.Owner().AddComponent<TextInput>();
    Text& typed = Label(box.Owner(), "Text", {0, 0.5f}, {0, 0.5f}, {32, 0}, {size.x - 64, size.y}, "", 40,
                        DebugPalette::INK);
    // Has the same rect as the typed text, so the hint stands exactly where the input will appear.
    Text& placeholder = Label(box.Owner(), "Placeholder", {0, 0.5f}, {0, 0.5f}, {32, 0},
                              {size.x - 64, size.y}, hint, 40, DebugPalette::MUTED);
    input.SetLabels(&typed, &placeholder);
    return input;
}

} // namespace crowdrig

#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/HAlign.h"

#include <string_view>

namespace crowdrig {

class Button;
class Dropdown;
class Image;
class SceneObject;
class Slider;
class Text;
class TextInput;
class Toggle;
class World;

/// Colours of the debug screens.
struct DebugPalette {
    static constexpr Color INK = Color::FromHex(0x1C1C1E);
    static constexpr Color MUTED = Color::FromHex(0x8E8E93);
    static constexpr Color FIELD = Color::FromHex(0xF2F2F7);
    static constexpr Color BLUE = Color::FromHex(0x0A84FF);
    static constexpr Color GREEN = Color::FromHex(0x30D158);
    static constexpr Color RED = Color::FromHex(0xFF453A);
    static constexpr Color OFF = Color::FromHex(0xD1D1D6);
    static constexpr Color SHADOW{0, 0, 0, 0.16f};
};

/// Builds the debug screens' controls in canvas units (1080 × 1920), one call per element.
/// Positions are of the element's pivot from its anchor inside the parent, y up.
class DebugLayout {
public:
    explicit DebugLayout(World& world) : _world(world) {}

    SceneObject& Node(SceneObject* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position,
                      Vec2 size);
    /// A node that fills its parent.
    SceneObject& Fill(SceneObject& parent, const char* name);
    Image& Box(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
               const Color& color, float radius = 0);
    Text& Label(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
                std::string_view text, float fontSize, const Color& color, HAlign align = HAlign::Left,
                bool bold = false);
    /// A rounded button with a caption; the caption is its first child.
    Button& PillButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position,
                       Vec2 size, std::string_view caption, const Color& color, float fontSize = 40);
    /// An on/off switch (its knob slides, its track turns green), on at start.
    Toggle& Switch(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position);
    /// A labelled switch row: the caption on the left, the switch on the right.
    Toggle& SwitchRow(SceneObject& parent, const char* name, Vec2 position, float width,
                      std::string_view caption, float fontSize = 40);
    Slider& HorizontalSlider(SceneObject& parent, const char* name, Vec2 position, float width);
    Dropdown& DropdownField(SceneObject& parent, const char* name, Vec2 position, Vec2 size);
    TextInput& InputField(SceneObject& parent, const char* name, Vec2 position, Vec2 size,
                          std::string_view hint);

    World& GetWorld() { return _world; }

private:
    World& _world;
};

} // namespace crowdrig

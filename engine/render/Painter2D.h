#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>

namespace crowdrig {

/// A rectangle in screen pixels, origin at the bottom left.
struct Rect2D {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

/// A texture the renderer owns (uploaded image or render target); 0 is none.
struct TextureId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TextureId&) const = default;
};

enum class ImageFill { None, Horizontal, Vertical, Radial };

/// How one quad is drawn: a solid or textured rectangle, a rounded rectangle or a circle.
struct QuadStyle {
    Color color = COLOR_WHITE;
    float cornerRadius = 0;    // pixels; 0 is a sharp rectangle
    bool circle = false;       // an ellipse inscribed in the rectangle
    float rotationDegrees = 0; // about the rectangle's centre, counter-clockwise
    TextureId texture;         // none: solid colour
    Vec4 uv{0, 0, 1, 1};       // u0, v0, u1, v1
    ImageFill fill = ImageFill::None;
    float fillAmount = 1;            // 0..1; radial fills clockwise from the top
    Color gradientTop = COLOR_CLEAR; // alpha 0: no gradient; otherwise blends from `color` at the bottom
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 40; // pixel height of a line
    Color color = COLOR_BLACK;
    HAlign horizontal = HAlign::Center;
    VAlign vertical = VAlign::Middle;
    bool bold = false;
    float outlineWidth = 0; // pixels
    Color outlineColor = COLOR_BLACK;
    bool wrap = false; // wrap at the box width
};

/// Immediate 2D drawing in screen pixels, in call order (later calls draw on top). The GL
/// renderer and the null renderer both implement it, so UI code runs the same headless.
class Painter2D {
public:
    virtual ~Painter2D() = default;
    virtual Vec2 ScreenSize() const = 0;
    virtual void DrawQuad(const Rect2D& rect, const QuadStyle& style) = 0;
    virtual void DrawText(std::string_view utf8, const Rect2D& box, const TextStyle& style) = 0;
    /// Width and height the text takes; with `wrapWidth` > 0 it wraps there.
    virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0) = 0;
    virtual void PushClip(const Rect2D& rect) = 0;
    virtual void PopClip() = 0;
};

/// Something drawn over the 3D scene each frame (the UI layer, debug overlays), in order of `Order()`.
class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    virtual int Order() const { return 0; }
    virtual void DrawOverlay(Painter2D& painter) = 0;
};

} // namespace crowdrig

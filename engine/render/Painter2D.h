#pragma once
#include "engine/math/Math.h"
#include "engine/render/QuadStyle.h"
#include "engine/render/Rect2D.h"
#include "engine/render/TextStyle.h"

#include <string_view>

namespace crowdrig {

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

} // namespace crowdrig

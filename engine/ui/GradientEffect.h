#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace crowdrig {

/// Turns the image on the same object into a vertical gradient, tinted by the image's colour.
class GradientEffect final : public Component {
public:
    const Color& Top() const { return _top; }
    const Color& Bottom() const { return _bottom; }
    void SetTop(const Color& c) { _top = c; }
    void SetBottom(const Color& c) { _bottom = c; }

private:
    Color _top = COLOR_WHITE;
    Color _bottom = COLOR_WHITE;
};

} // namespace crowdrig

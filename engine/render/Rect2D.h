#pragma once
#include "engine/math/Math.h"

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

} // namespace crowdrig

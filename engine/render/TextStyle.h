#pragma once
#include "engine/math/Color.h"
#include "engine/render/HAlign.h"
#include "engine/render/VAlign.h"

namespace crowdrig {

/// How a run of text is drawn in its box.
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

} // namespace crowdrig

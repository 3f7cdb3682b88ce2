#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/ImageFill.h"
#include "engine/render/TextureId.h"

namespace crowdrig {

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

} // namespace crowdrig

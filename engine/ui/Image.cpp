/*
 * Builds a quad style from the shape, sprite, fill, colour and optional gradient, and draws it at
 * the element's screen quad.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/GradientEffect.h"

#include <algorithm>

namespace crowdrig {
namespace {

Color Tint(const Color& a, const Color& b, float alpha) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

} // namespace

void Image::SetFillAmount(float amount) {
    _fillAmount = Clamp01(amount);
}

void Image::Draw(Painter2D& painter, float alpha) {
    ScreenQuad quad;
    if (!ComputeScreenQuad(quad)) {
        return;
    }
    QuadStyle style;
    style.color = GetColor().WithAlpha(GetColor().a * alpha);
    if (const GradientEffect* gradient = Owner().GetComponent<GradientEffect>();
        gradient != nullptr && gradient->IsEnabled()) {
        // With a gradient the main colour serves as the bottom end. Alphas multiply: a gradient
        // end of 1, an image of 0.5 and a group alpha of 0.5 give 0.25.
        style.color = Tint(gradient->Bottom(), GetColor(), alpha);
        style.gradientTop = Tint(gradient->Top(), GetColor(), alpha);
    }
    // Both ends are tested, so a gradient that is transparent at one end only is still drawn.
    if (style.color.a <= 0 && style.gradientTop.a <= 0) {
        return;
    }
    style.circle = _shape == ImageShape::Circle;
    if (_shape == ImageShape::RoundedRectangle) {
        const float r = _cornerRadius * quad.pixelsPerUnit;
        // Limited to half the shorter side: radius 24 at 2 pixels per unit is 48, but a 200 by 60
        // quad gets 30.
        style.cornerRadius = std::min(r, std::min(quad.rect.width, quad.rect.height) * 0.5f);
    }
    style.rotationDegrees = quad.rotationDegrees;
    style.texture = _sprite.texture;
    style.uv = _sprite.uv;
    style.fill = _fill;
    style.fillAmount = _fillAmount;
    painter.DrawQuad(quad.rect, style);
}

} // namespace crowdrig

/*
 * Holds a colour as hue, saturation and value plus alpha, and lets a pointer change it on a
 * saturation and value square or on a hue strip. The press decides which of the two is being
 * picked, and drags keep to that choice. Pick turns a pixel into HSV and passes it to SetHsv,
 * which raises the change event if the resulting colour differs. Hit testing and drawing both take
 * their areas from SplitAreas, so they have to agree on its layout.
 */
#include "engine/ui/ColorPicker.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {
namespace {

// glm's colour-space helpers need the rgba swizzle names, which Math.h turns off.
Color FromHsv(const Vec3& hsv, float alpha) {
    // fmod keeps the sign, hence the second wrap: -30 becomes 330, then 5.5, which is sector 5.
    // The result stays in 0 to 6.
    const float h = std::fmod(std::fmod(hsv.x, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = hsv.z * hsv.y;
    // The middle component rises and falls within each pair of sectors. Hue 30 at full saturation
    // and value gives h = 0.5, c = 1, x = 0.5, m = 0, so the colour is (1, 0.5, 0).
    const float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
    const float m = hsv.z - c;
    Vec3 rgb{0};
    switch (static_cast<int>(h)) {
    case 0:
        rgb = {c, x, 0};
        break;
    case 1:
        rgb = {x, c, 0};
        break;
    case 2:
        rgb = {0, c, x};
        break;
    case 3:
        rgb = {0, x, c};
        break;
    case 4:
        rgb = {x, 0, c};
        break;
    default:
        rgb = {c, 0, x};
        break;
    }
    return {rgb.x + m, rgb.y + m, rgb.z + m, alpha};
}

Vec3 ToHsv(const Color& color) {
    const float hi = std::max({color.r, color.g, color.b});
    const float lo = std::min({color.r, color.g, color.b});
    const float d = hi - lo;
    float h = 0;
    if (d > 0) {
        if (hi == color.r) {
            // Negative when blue exceeds green, and brought round below: (1, 0, 0.5) gives -30,
            // then 330.
            h = 60 * std::fmod((color.g - color.b) / d, 6.0f);
        } else if (hi == color.g) {
            h = 60 * ((color.b - color.r) / d + 2);
        } else {
            h = 60 * ((color.r - color.g) / d + 4);
        }
    }
    if (h < 0) {
        h += 360;
    }
    // Black has no highest component to divide by, so its saturation is set to 0.
    return {h, hi > 0 ? d / hi : 0.0f, hi};
}

/// The square and the strip, split from the picker's screen box.
void SplitAreas(const Rect2D& box, Rect2D& square, Rect2D& strip) {
    const float stripWidth = box.width * ColorPicker::HUE_STRIP_FRACTION;
    const float gap = stripWidth * 0.3f;
    // The square gets what the strip and gap leave: in a box 200 wide with a strip of 20, the gap
    // is 6 and the square 174.
    square = {box.x, box.y, box.width - stripWidth - gap, box.height};
    strip = {box.x + box.width - stripWidth, box.y, stripWidth, box.height};
}

} // namespace

Color ColorPicker::GetColor() const {
    return FromHsv(_hsv, _alpha);
}

void ColorPicker::SetHsv(const Vec3& hsv, bool notify) {
    const Color before = GetColor();
    _hsv = hsv;
    // Colours are compared, not HSV: moving the hue of a grey is stored and shows on the strip,
    // but raises no event.
    if (notify && !(GetColor() == before)) {
        _changed.Invoke(GetColor());
    }
}

void ColorPicker::SetColor(const Color& color) {
    const Color before = GetColor();
    SetColorWithoutNotify(color);
    if (!(GetColor() == before)) {
        _changed.Invoke(GetColor());
    }
}

void ColorPicker::SetColorWithoutNotify(const Color& color) {
    Vec3 hsv = ToHsv(color);
    if (hsv.y <= 0 || hsv.z <= 0) {
        hsv.x = _hsv.x; // grey has no hue: keep the strip where it was
    }
    _hsv = hsv;
    _alpha = color.a;
}

void ColorPicker::Pick(const Vec2& pixel) {
    const RectTransform* rt = Rect();
    if (rt == nullptr) {
        return;
    }
    Rect2D square;
    Rect2D strip;
    SplitAreas(rt->ScreenRect(), square, strip);
    Vec3 hsv = _hsv;
    if (_pickingHue) {
        // Clamping holds a drag outside the strip at its nearest edge, and the minimum height
        // avoids a division by zero. Stopping at 359.99 keeps the hue below 360, which FromHsv
        // would wrap to 0.
        hsv.x = Clamp01((pixel.y - strip.y) / std::max(strip.height, 1e-6f)) * 359.99f;
    } else {
        hsv.y = Clamp01((pixel.x - square.x) / std::max(square.width, 1e-6f));
        hsv.z = Clamp01((pixel.y - square.y) / std::max(square.height, 1e-6f));
    }
    SetHsv(hsv, true);
}

void ColorPicker::OnPointerDown(const UiPointerEvent& e) {
    const RectTransform* rt = Rect();
    if (!IsInteractable() || rt == nullptr) {
        return;
    }
    Rect2D square;
    Rect2D strip;
    SplitAreas(rt->ScreenRect(), square, strip);
    // Only x is compared, so the gap belongs to the square, and a press there clamps to full
    // saturation.
    _pickingHue = e.position.x >= strip.x;
    SetPressed(true);
    Pick(e.position);
}

void ColorPicker::OnDrag(const UiPointerEvent& e) {
    // A drag counts only after a press that OnPointerDown accepted, which is also what set
    // `_pickingHue`.
    if (IsPressed() && IsInteractable()) {
        Pick(e.position);
    }
}

void ColorPicker::DrawContent(Painter2D& painter, float alpha) {
    const RectTransform* rt = Rect();
    if (rt == nullptr) {
        return;
    }
    Rect2D square;
    Rect2D strip;
    SplitAreas(rt->ScreenRect(), square, strip);
    constexpr int COLUMNS = 24;
    const float columnWidth = square.width / COLUMNS;
    for (int i = 0; i < COLUMNS; ++i) {
        QuadStyle column;
        column.color = COLOR_BLACK.WithAlpha(alpha);
        // RGB scales evenly with value, so a gradient from black to value 1 covers a whole column.
        // Saturation is sampled at the column's middle, from 0.5 / 24 to 23.5 / 24.
        column.gradientTop = FromHsv({_hsv.x, (static_cast<float>(i) + 0.5f) / COLUMNS, 1}, alpha);
        // The extra half pixel overlaps the next column and hides seams at fractional widths.
        painter.DrawQuad(
            {square.x + columnWidth * static_cast<float>(i), square.y, columnWidth + 0.5f, square.height},
            column);
    }
    // Between multiples of 60 degrees only one RGB component changes, and linearly, so six
    // two-colour bands are enough. The last one ends at 360, which wraps to red.
    const float segment = strip.height / 6;
    for (int i = 0; i < 6; ++i) {
        QuadStyle band;
        band.color = FromHsv({60.0f * static_cast<float>(i), 1, 1}, alpha);
        band.gradientTop = FromHsv({60.0f * static_cast<float>(i + 1), 1, 1}, alpha);
        painter.DrawQuad({strip.x, strip.y + segment * static_cast<float>(i), strip.width, segment + 0.5f},
                         band);
    }
    const float marker = strip.width * 0.5f;
    QuadStyle ring;
    ring.circle = true;
    ring.color = COLOR_WHITE.WithAlpha(alpha);
    // The reverse of the mapping in Pick, so the ring sits under the pointer while it is inside
    // the square.
    const Vec2 at{square.x + _hsv.y * square.width, square.y + _hsv.z * square.height};
    painter.DrawQuad({at.x - marker * 0.5f, at.y - marker * 0.5f, marker, marker}, ring);
    QuadStyle bar;
    bar.color = COLOR_WHITE.WithAlpha(alpha);
    bar.cornerRadius = marker * 0.1f;
    const float hueY = strip.y + _hsv.x / 360.0f * strip.height;
    painter.DrawQuad({strip.x - 4, hueY - marker * 0.1f, strip.width + 8, marker * 0.2f}, bar);
}

} // namespace crowdrig

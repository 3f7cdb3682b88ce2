/*
 * Keeps a number within a range and mirrors it in the anchors of a fill bar and a handle. Setters,
 * range changes and pointer input all end in Set, which clamps, stores, moves the visuals and then
 * notifies. Pointer positions go through the normalized value, so they follow the same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

// std::clamp needs its bounds in order, so they are sorted here and a minimum above the maximum
// still works.
float Slider::Clamped(float value) const {
    float v = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) {
        v = std::round(v);
    }
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamped(value);
    const bool changed = v != _value;
    _value = v;
    // Runs even for an unchanged value, since a new range can move its fraction: 5 is at 0.5 in 0
    // to 10 but at 0.25 in 0 to 20.
    ShowValue();
    if (changed && notify) {
        _changed.Invoke(_value);
    }
}

void Slider::SetMinValue(float min) {
    _min = min;
    Set(_value, true);
}

void Slider::SetMaxValue(float max) {
    _max = max;
    Set(_value, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it reports 0.
    return _max == _min ? 0.0f : Clamp01((_value - _min) / (_max - _min));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(_min, _max, Clamp01(t)));
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    ShowValue();
}

void Slider::ShowValue() {
    const float t = NormalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        // Only the x anchors follow the value; y keeps whatever the layout gave it.
        fill->SetAnchorMax({t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = _handle.Get()) {
        handle->SetAnchorMin({t, handle->AnchorMin().y});
        handle->SetAnchorMax({t, handle->AnchorMax().y});
    }
}

void Slider::SetFromPixel(const Vec2& pixel) {
    const RectTransform* rt = Rect();
    if (rt == nullptr) {
        return;
    }
    const Mat3 m = rt->LocalToScreen();
    const Rect2D r = rt->Rect();
    // A rectangle scaled to nothing has no inverse matrix, and one without width has no fraction
    // to compute.
    if (std::abs(glm::determinant(m)) < 1e-12f || r.width <= 0) {
        return;
    }
    const Vec2 local = UiApply(glm::inverse(m), pixel);
    // r.x is the left edge relative to the pivot. With width 200 and a centred pivot it is -100,
    // so local x 50 gives 0.75.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const UiPointerEvent& e) {
    if (!IsInteractable()) {
        return;
    }
    SetPressed(true);
    SetFromPixel(e.position);
}

void Slider::OnDrag(const UiPointerEvent& e) {
    if (IsPressed() && IsInteractable()) {
        SetFromPixel(e.position);
    }
}

} // namespace crowdrig

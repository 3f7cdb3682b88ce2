#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

namespace crowdrig {

/// A value between a minimum and a maximum, set by pressing or dragging along the slider.
/// The value is always clamped to the range; the change event fires only when it changes,
/// including when a new range moves it.
class Slider final : public UiControl {
public:
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    float Value() const { return _value; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// Rounds values to whole numbers.
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);
    /// The value as a fraction of the range, 0 to 1.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    UiEvent<float>& ValueChangedEvent() { return _changed; }

    /// The bar that grows with the value (its right anchor follows it) and the knob.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e, bool over) override { SetPressed(false); }
    bool WantsDrag() const override { return true; }
    void OnDrag(const UiPointerEvent& e) override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void SetFromPixel(const Vec2& pixel);
    void ShowValue();

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    UiEvent<float> _changed;
    Handle<RectTransform> _fill;
    Handle<RectTransform> _handle;
};

} // namespace crowdrig

#pragma once
#include "engine/math/Color.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

namespace crowdrig {

/// Picks a colour: a saturation and brightness square on the left, a hue strip on the right.
/// The change event fires only when the colour changes.
class ColorPicker final : public UiControl {
public:
    /// Share of the width the hue strip takes.
    static constexpr float HUE_STRIP_FRACTION = 0.14f;

    Color GetColor() const;
    void SetColor(const Color& color);
    void SetColorWithoutNotify(const Color& color);
    UiEvent<const Color&>& ValueChangedEvent() { return _changed; }
    /// Hue in degrees, saturation and value in 0..1.
    const Vec3& Hsv() const { return _hsv; }

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e, bool over) override { SetPressed(false); }
    void OnDrag(const UiPointerEvent& e) override;
    void DrawContent(Painter2D& painter, float alpha) override;

private:
    void Pick(const Vec2& pixel);
    void SetHsv(const Vec3& hsv, bool notify);

    Vec3 _hsv{0, 1, 1};
    float _alpha = 1;
    bool _pickingHue = false;
    UiEvent<const Color&> _changed;
};

} // namespace crowdrig

#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

namespace crowdrig {

/// An on/off switch flipped by a click. Its change event fires only when the value changes.
class Toggle final : public UiControl {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& ValueChangedEvent() { return _changed; }
    /// Shown only while the toggle is on (a check mark, a lit knob).
    void SetGraphic(Graphic* graphic);

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e, bool over) override;

private:
    void ShowState();

    bool _isOn = false;
    UiEvent<bool> _changed;
    Handle<Graphic> _graphic;
};

} // namespace crowdrig

/*
 * Flips a stored flag on a completed click and shows or hides a graphic to match.
 */
#include "engine/ui/Toggle.h"

namespace crowdrig {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) {
        return;
    }
    // State and graphic are updated before listeners run, so they see the new value.
    SetIsOnWithoutNotify(on);
    _changed.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = _graphic.Get()) {
        g->SetEnabled(_isOn);
    }
}

void Toggle::OnPointerDown(const UiPointerEvent& e) {
    SetPressed(IsInteractable());
}

void Toggle::OnPointerUp(const UiPointerEvent& e, bool over) {
    // Read before SetPressed clears it; a release without an accepted press changes nothing.
    const bool wasPressed = IsPressed();
    SetPressed(false);
    if (wasPressed && over && IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

} // namespace crowdrig

/*
 * Turns pointer down and up into press, release and click events; an up counts only while the
 * button is pressed.
 */
#include "engine/ui/Button.h"

namespace crowdrig {

void Button::OnPointerDown(const UiPointerEvent& e) {
    if (!IsInteractable()) {
        return;
    }
    SetPressed(true);
    _press.Invoke();
}

void Button::OnPointerUp(const UiPointerEvent& e, bool over) {
    if (!IsPressed()) {
        return;
    }
    SetPressed(false);
    _release.Invoke();
    // Asked after the release handlers, so one that makes the button non-interactable also stops
    // the click.
    if (over && IsInteractable()) {
        _click.Invoke();
    }
}

void Button::OnDisable() {
    SetPressed(false);
}

} // namespace crowdrig

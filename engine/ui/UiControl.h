#pragma once
#include "engine/core/Component.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/UiPointer.h"

namespace crowdrig {

class RectTransform;
class UiSystem;

/// Base of the elements that react to the pointer (buttons, toggles, sliders...). The event
/// system sends a press to the nearest control above the touched image, a drag to the nearest
/// control that wants drags, and the release to whichever control got the press.
class UiControl : public Component {
public:
    /// Its own switch; see IsInteractable for the whole answer.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    /// Its own switch, it is active and enabled, and every fade group above it is interactable.
    bool IsInteractable() const;
    /// Held down by the pointer right now.
    bool IsPressed() const { return _pressed; }

    RectTransform* Rect() const;

    // -- from the event system ----------------------------------------------------------------
    virtual void OnPointerDown(const UiPointerEvent& e) {}
    /// `over`: released over this control, which makes it a click.
    virtual void OnPointerUp(const UiPointerEvent& e, bool over) {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const UiPointerEvent& e) {}
    virtual void OnDrag(const UiPointerEvent& e) {}
    virtual void OnEndDrag(const UiPointerEvent& e) {}
    /// Drawn after the images of its object, with the alpha of the fade groups above it.
    virtual void DrawContent(Painter2D& painter, float alpha) {}

protected:
    UiSystem* System() const;
    void SetPressed(bool pressed) { _pressed = pressed; }

private:
    friend class UiSystem;
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace crowdrig

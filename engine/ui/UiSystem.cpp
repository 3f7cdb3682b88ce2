/*
 * Routes pointer, text and key input to controls, and lays out and draws the canvases. Hit testing
 * and drawing walk the same canvases in the same order, so the topmost drawn target is the one
 * touched. A press picks a press target and a drag target, which Move and Release then serve until
 * the pointer goes up. An open dropdown list comes before all canvases for input and after them
 * for drawing.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/detail/UiWalker.h"

#include <algorithm>

namespace crowdrig {
namespace {

/// Finds the topmost touch target under a point; later visits draw on top, so the last wins.
struct HitVisitor {
    Vec2 pixel;
    Graphic* hit = nullptr;
    void Visit(SceneObject& object, const detail::UiNodeState& state) {
        // A clipped node can be hit only inside its visible part, even if its rectangle reaches
        // further.
        if (!state.blocksInput || (state.clipped && !state.clip.Contains(pixel))) {
            return;
        }
        for (const auto& c : object.Components()) {
            Graphic* g = object.GetWorld().Stored<Graphic>(*c);
            if (g == nullptr || !g->IsAlive() || !g->IsTouchTarget()) {
                continue;
            }
            if (const RectTransform* rt = g->Rect(); rt != nullptr && rt->ContainsScreenPoint(pixel)) {
                hit = g;
            }
        }
    }
    void PushClip(const Rect2D&) {}
    void PopClip() {}
};

// Draws an object's graphics in a first pass and its controls' content in a second, so that a
// caret, for example, lands on top of the images whatever the component order.
struct DrawVisitor {
    Painter2D& painter;
    void Visit(SceneObject& object, const detail::UiNodeState& state) {
        if (state.alpha <= 0) {
            return;
        }
        const World& world = object.GetWorld();
        for (const auto& c : object.Components()) {
            if (Graphic* g = world.Stored<Graphic>(*c); g != nullptr && c->IsAlive()) {
                g->Draw(painter, state.alpha);
            }
        }
        for (const auto& c : object.Components()) {
            if (UiControl* control = world.Stored<UiControl>(*c)) {
                control->DrawContent(painter, state.alpha);
            }
        }
    }
    void PushClip(const Rect2D& r) { painter.PushClip(r); }
    void PopClip() { painter.PopClip(); }
};

// Climbs from the object towards the root and returns the first living control, or with
// `wantsDrag` the first that accepts drags. The object holding the Canvas is still searched, but
// nothing above it.
UiControl* NearestControl(const SceneObject* object, bool wantsDrag) {
    for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            UiControl* control = o->GetWorld().Stored<UiControl>(*c);
            if (control != nullptr && control->IsAlive() && (!wantsDrag || control->WantsDrag())) {
                return control;
            }
        }
        if (o->GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

} // namespace

const std::vector<Canvas*>& UiSystem::CanvasesInDrawOrder() const {
    // Inserted in sort order as they come, so equal orders keep the store's order; the list's
    // room is kept from frame to frame.
    _drawOrder.clear();
    for (Canvas* canvas : _world.Components<Canvas>()) {
        // upper_bound places a canvas behind those of equal order: for orders 0, 5, 0 the third
        // goes between the first two.
        const auto at = std::upper_bound(_drawOrder.begin(), _drawOrder.end(), canvas->SortOrder(),
                                         [](int order, const Canvas* c) { return order < c->SortOrder(); });
        _drawOrder.insert(at, canvas);
    }
    return _drawOrder;
}

Graphic* UiSystem::HitTest(const Vec2& pixel) const {
    // One visitor serves all canvases, so a hit on a later canvas replaces one from an earlier
    // canvas.
    HitVisitor visitor{pixel};
    for (const Canvas* canvas : CanvasesInDrawOrder()) {
        detail::WalkCanvas(*canvas, visitor);
    }
    return visitor.hit;
}

bool UiSystem::IsPointerOverUI(const Vec2& pixel) const {
    // The open list is drawn apart from the canvas walk, so it is asked separately.
    if (const Dropdown* open = _openDropdown.Get(); open != nullptr && open->ListContains(pixel)) {
        return true;
    }
    return HitTest(pixel) != nullptr;
}

UiControl* UiSystem::ControlAt(const Vec2& pixel) const {
    const Graphic* hit = HitTest(pixel);
    return hit != nullptr ? NearestControl(&hit->Owner(), false) : nullptr;
}

TextInput* UiSystem::FocusedInput() const {
    return _focused.Get();
}
Dropdown* UiSystem::OpenDropdown() const {
    return _openDropdown.Get();
}

void UiSystem::SetFocus(TextInput* input) {
    TextInput* old = _focused.Get();
    if (old == input) {
        return;
    }
    // Replaced before the old input is told. Its EndEdit then no longer finds itself focused here
    // and leaves the new focus alone.
    _focused = input;
    if (old != nullptr) {
        old->EndEdit(false);
    }
}

void UiSystem::SetOpenDropdown(Dropdown* dropdown) {
    Dropdown* old = _openDropdown.Get();
    // Stored before Hide, so the old dropdown is no longer the open one while it closes.
    _openDropdown = dropdown;
    if (old != nullptr && old != dropdown) {
        old->Hide();
    }
}

void UiSystem::OnTextInput(std::string_view utf8) {
    if (TextInput* input = _focused.Get(); input != nullptr && input->IsInteractable()) {
        input->AppendText(utf8);
    }
}

void UiSystem::OnKey(UiKey key) {
    TextInput* input = _focused.Get();
    if (input == nullptr) {
        return;
    }
    switch (key) {
    case UiKey::Backspace:
        input->Backspace();
        break;
    case UiKey::Return:
        // Focus is dropped before EndEdit runs its listeners, so one that focuses another input is
        // not overridden afterwards.
        _focused = nullptr;
        input->EndEdit(false);
        break;
    case UiKey::Escape:
        _focused = nullptr;
        input->EndEdit(true);
        break;
    }
}

// Also moves _lastPosition, so each event's delta counts from the one before. Build one only when
// it is delivered: a second at the same pixel has a zero delta.
UiPointerEvent UiSystem::Event(const Vec2& pixel) {
    UiPointerEvent e{pixel, _pressPosition, pixel - _lastPosition};
    _lastPosition = pixel;
    return e;
}

void UiSystem::Press(const Vec2& pixel) {
    _pointerDown = true;
    _dragging = false;
    _pressPosition = pixel;
    _lastPosition = pixel;
    _pressTarget = nullptr;
    _dragTarget = nullptr;

    // An open list takes the whole screen: a touch picks an entry or closes it.
    if (Dropdown* open = _openDropdown.Get()) {
        // A negative index means that no entry was touched; the list closes either way.
        const int item = open->ItemAt(pixel);
        if (item >= 0) {
            open->SetValue(item);
        }
        _openDropdown = nullptr;
        open->Hide();
        // The rest of this touch is ignored, so its release cannot click something under the list.
        _pointerDown = false;
        return;
    }

    const Graphic* hit = HitTest(pixel);
    UiControl* control = hit != nullptr ? NearestControl(&hit->Owner(), false) : nullptr;
    // Touching anything but the focused input ends its edit, and this happens before the new
    // control hears of the press.
    if (TextInput* focused = _focused.Get(); focused != nullptr && control != focused) {
        SetFocus(nullptr);
    }
    if (hit == nullptr) {
        return;
    }
    _pressTarget = control;
    // May differ from the press target: for a button inside a scroll view, the button gets the
    // press and the view the drag.
    _dragTarget = NearestControl(&hit->Owner(), true);
    if (control != nullptr) {
        control->OnPointerDown(Event(pixel));
    }
}

void UiSystem::Move(const Vec2& pixel) {
    if (pixel == _lastPosition) {
        return;
    }
    UiControl* drag = _dragTarget.Get();
    // Measured from where the press began, so a slow drag adds up over many small moves until it
    // passes the threshold.
    if (!_dragging && drag != nullptr && glm::distance(pixel, _pressPosition) > DRAG_THRESHOLD) {
        _dragging = true;
        UiControl* press = _pressTarget.Get();
        if (press != nullptr && press != drag) {
            // The drag belongs to a container (a scroll view): the press on its child is off.
            press->OnPointerUp(Event(pixel), false);
            // Forgotten here, so that Release does not send this control a second pointer-up.
            _pressTarget = nullptr;
        }
        drag->OnBeginDrag(Event(pixel));
        return;
    }
    if (_dragging && drag != nullptr) {
        drag->OnDrag(Event(pixel));
    } else {
        // No event goes out, but the position is still tracked, so the next delta covers only the
        // latest step.
        _lastPosition = pixel;
    }
}

void UiSystem::Release(const Vec2& pixel, bool canceled) {
    if (!_pointerDown) {
        return;
    }
    // The release may arrive at a new position, and this last step can still start or continue a
    // drag.
    Move(pixel);
    _pointerDown = false;
    if (UiControl* drag = _dragTarget.Get(); _dragging && drag != nullptr) {
        drag->OnEndDrag(Event(pixel));
    }
    if (UiControl* press = _pressTarget.Get()) {
        // A click needs the control now under the pointer to be the one that was pressed. A
        // cancelled touch still sends the pointer-up, so the control does not stay pressed.
        press->OnPointerUp(Event(pixel), !canceled && ControlAt(pixel) == press);
    }
    _pressTarget = nullptr;
    _dragTarget = nullptr;
    _dragging = false;
}

void UiSystem::ProcessPointer(const UiPointer& pointer) {
    if (pointer.pressed) {
        Press(pointer.position);
    }
    // The _pointerDown test skips moves of a touch that an open dropdown has already used up.
    if (pointer.held && _pointerDown) {
        Move(pointer.position);
    }
    // Handled last, so a press and release within one frame still make a full click.
    if (pointer.released || pointer.canceled) {
        Release(pointer.position, pointer.canceled);
    }
}

namespace {

/// The first touch when there is one, otherwise the left mouse button.
UiPointer FromPointerState(const PointerState& state) {
    UiPointer p;
    // While there is a touch the mouse is not read at all; with the mouse, `canceled` stays false.
    if (state.TouchCount() > 0) {
        const Touch& touch = state.FirstTouch();
        p.position = touch.position;
        p.pressed = touch.phase == TouchPhase::Began;
        p.held = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved ||
                 touch.phase == TouchPhase::Stationary;
        p.released = touch.phase == TouchPhase::Ended;
        p.canceled = touch.phase == TouchPhase::Canceled;
        return p;
    }
    p.position = state.MousePosition();
    p.pressed = state.LeftPressedThisFrame();
    p.held = state.LeftHeld();
    p.released = state.LeftReleasedThisFrame();
    return p;
}

} // namespace

void UiSystem::SampleInput(World& world) {
    // A pending pointer stands in for the input system for one call and is then used up.
    if (_hasPending) {
        _hasPending = false;
        ProcessPointer(_pending);
        return;
    }
    if (const InputSystem* input = world.GetSystem<InputSystem>()) {
        ProcessPointer(FromPointerState(input->Pointer()));
    }
}

void UiSystem::Layout() {
    for (GridLayout* grid : _world.Components<GridLayout>()) {
        grid->Apply();
    }
}

void UiSystem::Present(World& world) {
    Layout();
}

void UiSystem::DrawOverlay(Painter2D& painter) {
    _painterScreen = painter.ScreenSize();
    DrawVisitor visitor{painter};
    for (const Canvas* canvas : CanvasesInDrawOrder()) {
        detail::WalkCanvas(*canvas, visitor);
    }
    // Drawn after every canvas, whatever their sort orders, which matches Press giving the list
    // the first look at a touch.
    if (Dropdown* open = _openDropdown.Get(); open != nullptr && open->IsActiveAndEnabled()) {
        open->DrawList(painter);
    }
}

} // namespace crowdrig

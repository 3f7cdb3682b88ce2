#pragma once
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/UiKey.h"
#include "engine/ui/UiPointer.h"

#include <string_view>
#include <vector>

namespace crowdrig {

class Canvas;
class Dropdown;
class Graphic;
class TextInput;
class UiControl;

/// The UI layer's engine module: it feeds the pointer to the controls at the UI step (after the
/// input step), lays out grids at the start of the drawing step, and draws every enabled canvas
/// in sort order when the renderer calls it as an overlay. The pointer comes from the
/// InputSystem unless a sample was handed over with SetPointer for this frame.
class UiSystem final : public WorldSystem, public OverlayDrawer {
public:
    /// Pixels the pointer must travel before a press turns into a drag.
    static constexpr float DRAG_THRESHOLD = 12;

    explicit UiSystem(World& world) : _world(world) {}

    // -- pointer ------------------------------------------------------------------------------
    /// The pointer for the next frame (the platform layer or a test feeds it).
    void SetPointer(const UiPointer& pointer) {
        _pending = pointer;
        _hasPending = true;
    }
    /// Runs one pointer sample now: press, drag, release and click.
    void ProcessPointer(const UiPointer& pointer);
    /// Text typed while a text input has focus (from the platform's text input events).
    void OnTextInput(std::string_view utf8);
    void OnKey(UiKey key);

    // -- hit testing --------------------------------------------------------------------------
    /// The topmost touch target under a screen point (pixels, origin bottom left) among enabled
    /// canvases, in draw order, counting only branches whose fade groups block input.
    Graphic* HitTest(const Vec2& pixel) const;
    /// Whether a touch at this point lands on the UI (an open dropdown list counts).
    bool IsPointerOverUI(const Vec2& pixel) const;
    /// The control that a touch at this point would press, or null.
    UiControl* ControlAt(const Vec2& pixel) const;

    // -- focus and popups ---------------------------------------------------------------------
    TextInput* FocusedInput() const;
    void SetFocus(TextInput* input);
    Dropdown* OpenDropdown() const;
    void SetOpenDropdown(Dropdown* dropdown);

    // -- frame --------------------------------------------------------------------------------
    static constexpr FrameStep FRAME_STEP = FrameStep::Ui;
    void SampleInput(World& world) override;
    void Present(World& world) override;
    /// Lays out every grid now.
    void Layout();
    void DrawOverlay(Painter2D& painter) override;
    /// The screen size the last painter reported; zero before the first draw.
    Vec2 PainterScreenSize() const { return _painterScreen; }

    /// Enabled canvases on active objects, in draw order.
    const std::vector<Canvas*>& CanvasesInDrawOrder() const;

private:
    void Press(const Vec2& pixel);
    void Move(const Vec2& pixel);
    void Release(const Vec2& pixel, bool canceled);
    UiPointerEvent Event(const Vec2& pixel);

    World& _world;
    UiPointer _pending;
    bool _hasPending = false;
    Vec2 _painterScreen{0, 0};
    Handle<UiControl> _pressTarget;
    Handle<UiControl> _dragTarget;
    bool _pointerDown = false;
    bool _dragging = false;
    Vec2 _pressPosition{0, 0};
    Vec2 _lastPosition{0, 0};
    Handle<TextInput> _focused;
    Handle<Dropdown> _openDropdown;
    mutable std::vector<Canvas*> _drawOrder; // CanvasesInDrawOrder's answer, rebuilt on each ask
};

} // namespace crowdrig

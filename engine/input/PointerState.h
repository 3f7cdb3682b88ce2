#pragma once
#include "engine/input/PointerEvent.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace crowdrig {

/// Phase of a touch in one frame, as phones report it.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// The first finger on the screen. Positions are pixels with the origin at the bottom left.
struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    Vec2 deltaPosition{0}; // movement since the last frame
};

/// The raw pointer of one frame: the left mouse button and the first touch. Sources call the
/// event methods between BeginFrame calls; readers see the frame's result.
class PointerState final {
public:
    // -- what the game reads -------------------------------------------------------------------
    bool LeftPressedThisFrame() const { return _leftPressed; }
    bool LeftHeld() const { return _leftHeld; }
    bool LeftReleasedThisFrame() const { return _leftReleased; }
    /// Mouse position in pixels, origin at the bottom left.
    Vec2 MousePosition() const { return _mousePosition; }
    int TouchCount() const { return _hasTouch ? 1 : 0; }
    /// Only meaningful when TouchCount() > 0.
    const Touch& FirstTouch() const { return _touch; }

    /// Every write of this frame, in order: replaying them into a fresh frame gives this frame.
    const std::vector<PointerEvent>& FrameEvents() const { return _events; }

    // -- what sources write --------------------------------------------------------------------
    /// Clears the one-frame flags and ages the touch: a touch that ended last frame is gone, one
    /// that began or moved is stationary until it moves again.
    void BeginFrame();
    void MouseMove(Vec2 position) { Apply({PointerEventKind::MouseMove, 0, position}); }
    void MouseDown(Vec2 position) { Apply({PointerEventKind::MouseDown, 0, position}); }
    void MouseUp(Vec2 position) { Apply({PointerEventKind::MouseUp, 0, position}); }
    /// Touches other than the first are ignored until the first one lifts.
    void TouchDown(int64_t fingerId, Vec2 position) {
        Apply({PointerEventKind::TouchDown, fingerId, position});
    }
    void TouchMove(int64_t fingerId, Vec2 position) {
        Apply({PointerEventKind::TouchMove, fingerId, position});
    }
    void TouchUp(int64_t fingerId, Vec2 position) { Apply({PointerEventKind::TouchUp, fingerId, position}); }
    /// The system took the touch away (a call, a gesture): it ends without a normal release.
    void TouchCancel() { Apply({PointerEventKind::TouchCancel, 0, Vec2(0)}); }
    void Apply(const PointerEvent& event);

private:
    void DoMouseDown(Vec2 position);
    void DoMouseUp(Vec2 position);
    void DoTouchDown(int64_t fingerId, Vec2 position);
    void DoTouchMove(int64_t fingerId, Vec2 position);
    void DoTouchUp(int64_t fingerId, Vec2 position);
    void DoTouchCancel();

    std::vector<PointerEvent> _events; // cleared each frame; its room stays
    bool _leftPressed = false;
    bool _leftHeld = false;
    bool _leftReleased = false;
    Vec2 _mousePosition{0};

    bool _hasTouch = false;
    int64_t _fingerId = 0;
    Touch _touch;
    Vec2 _touchFramePosition{0}; // where the touch was when this frame began, for the delta
};

} // namespace crowdrig

/*
 * Folds pointer events into mouse flags and the state of one tracked touch. Writes pass through
 * Apply, which logs an event before acting on it, so ignored events are in the log as well.
 * BeginFrame must run once before each frame's writes, since it clears the log and sets the point
 * that touch movement is measured from.
 */
#include "engine/input/PointerState.h"

namespace crowdrig {

void PointerState::BeginFrame() {
    _events.clear();
    _leftPressed = false;
    _leftReleased = false;
    if (_hasTouch) {
        // An ended or canceled touch stays readable for the rest of its frame and is dropped here,
        // at the start of the next.
        if (_touch.phase == TouchPhase::Ended || _touch.phase == TouchPhase::Canceled) {
            _hasTouch = false;
            _touch = {};
        } else {
            _touch.phase = TouchPhase::Stationary;
        }
    }
    _touch.deltaPosition = Vec2(0);
    _touchFramePosition = _touch.position;
}

void PointerState::Apply(const PointerEvent& event) {
    _events.push_back(event);
    switch (event.kind) {
    case PointerEventKind::MouseMove:
        _mousePosition = event.position;
        break;
    case PointerEventKind::MouseDown:
        DoMouseDown(event.position);
        break;
    case PointerEventKind::MouseUp:
        DoMouseUp(event.position);
        break;
    case PointerEventKind::TouchDown:
        DoTouchDown(event.fingerId, event.position);
        break;
    case PointerEventKind::TouchMove:
        DoTouchMove(event.fingerId, event.position);
        break;
    case PointerEventKind::TouchUp:
        DoTouchUp(event.fingerId, event.position);
        break;
    case PointerEventKind::TouchCancel:
        DoTouchCancel();
        break;
    }
}

void PointerState::DoMouseDown(Vec2 position) {
    _mousePosition = position;
    _leftPressed = true;
    _leftHeld = true;
}

void PointerState::DoMouseUp(Vec2 position) {
    _mousePosition = position;
    // A release counts only if the button was held. A press and release within one frame set both
    // flags and leave the button not held.
    if (_leftHeld) {
        _leftReleased = true;
    }
    _leftHeld = false;
}

void PointerState::DoTouchDown(int64_t fingerId, Vec2 position) {
    // A live touch keeps its place against a new finger; one that has ended or been canceled can
    // be replaced within the same frame.
    if (_hasTouch && _touch.phase != TouchPhase::Ended && _touch.phase != TouchPhase::Canceled) {
        return;
    }
    _hasTouch = true;
    _fingerId = fingerId;
    _touch.phase = TouchPhase::Began;
    _touch.position = position;
    _touch.deltaPosition = Vec2(0);
    _touchFramePosition = position;
}

void PointerState::DoTouchMove(int64_t fingerId, Vec2 position) {
    if (!_hasTouch || fingerId != _fingerId || _touch.phase == TouchPhase::Ended ||
        _touch.phase == TouchPhase::Canceled) {
        return;
    }
    _touch.position = position;
    // Measured from the frame's start, not the last event: moving from 10 to 12 to 15 in one frame
    // gives 5.
    _touch.deltaPosition = position - _touchFramePosition;
    // A touch that began this frame still reports Began; movement shows next frame.
    if (_touch.phase != TouchPhase::Began && _touch.deltaPosition != Vec2(0)) {
        _touch.phase = TouchPhase::Moved;
    }
}

void PointerState::DoTouchUp(int64_t fingerId, Vec2 position) {
    if (!_hasTouch || fingerId != _fingerId) {
        return;
    }
    // The last move must come before the phase changes, because DoTouchMove ignores a touch that
    // has ended.
    DoTouchMove(fingerId, position);
    _touch.phase = TouchPhase::Ended;
}

void PointerState::DoTouchCancel() {
    if (_hasTouch) {
        _touch.phase = TouchPhase::Canceled;
    }
}

} // namespace crowdrig

#include "engine/input/PointerState.h"

namespace crowdrig {

void PointerState::BeginFrame() {
    _leftPressed = false;
    _leftReleased = false;
    if (_hasTouch) {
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

void PointerState::MouseDown(Vec2 position) {
    _mousePosition = position;
    _leftPressed = true;
    _leftHeld = true;
}

void PointerState::MouseUp(Vec2 position) {
    _mousePosition = position;
    if (_leftHeld) {
        _leftReleased = true;
    }
    _leftHeld = false;
}

void PointerState::TouchDown(int64_t fingerId, Vec2 position) {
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

void PointerState::TouchMove(int64_t fingerId, Vec2 position) {
    if (!_hasTouch || fingerId != _fingerId || _touch.phase == TouchPhase::Ended ||
        _touch.phase == TouchPhase::Canceled) {
        return;
    }
    _touch.position = position;
    _touch.deltaPosition = position - _touchFramePosition;
    // A touch that began this frame still reports Began; movement shows next frame.
    if (_touch.phase != TouchPhase::Began && _touch.deltaPosition != Vec2(0)) {
        _touch.phase = TouchPhase::Moved;
    }
}

void PointerState::TouchUp(int64_t fingerId, Vec2 position) {
    if (!_hasTouch || fingerId != _fingerId) {
        return;
    }
    TouchMove(fingerId, position);
    _touch.phase = TouchPhase::Ended;
}

void PointerState::TouchCancel() {
    if (_hasTouch) {
        _touch.phase = TouchPhase::Canceled;
    }
}

} // namespace crowdrig

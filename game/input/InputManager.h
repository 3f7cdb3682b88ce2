#pragma once
#include "engine/math/Math.h"
#include "game/core/SingletonBehaviour.h"
#include "game/input/TouchPhaseState.h"

namespace crowdrig {

/// The run-long reader of the one finger the game follows. Once per frame it takes the phase and
/// position from TouchInfo, keeps the touch's positions and what derives from them (distances,
/// directions, angles, a trailing base), and raises BeginTouch and EndTouch on the input channel.
/// Positions are screen pixels (origin bottom left, z = 0), angles degrees with 0 straight up the
/// screen and 90 to the right. Between touches every value reads zero.
class InputManager final : public SingletonBehaviour<InputManager> {
public:
    /// The share of the screen width the trailing base stays within.
    static constexpr float DRAG_MAX_DISTANCE_SCREEN_RATE = 0.15f;

    TouchPhaseState TouchPhase() const { return _touchPhase; }
    bool IsPressed() const { return _isPressed; }
    /// The current (or last) touch began over a UI element. Set after BeginTouch is raised.
    bool PressedOnGui() const { return _pressedOnGui; }
    Vec3 FirstTouchPos() const { return _firstTouchPos; }
    Vec3 PrevTouchPos() const { return _prevTouchPos; }
    Vec3 CurrentTouchPos() const { return _currentTouchPos; }
    Vec3 DeltaPosition() const { return _deltaPosition; }
    float DragDistance() const { return _dragDistance; }
    float DragDisFromPrevPos() const { return _dragDisFromPrevPos; }
    float DragAngle() const { return _dragAngle; }
    /// A base that trails the finger at most DragMaxDistance behind.
    Vec3 InputBasePos() const { return _inputBasePos; }
    float DragMaxDistance() const { return _dragMaxDistance; }
    float DragDisFromInputPos() const { return _dragDisFromInputPos; }
    Vec3 DragDirFromInputPos() const { return _dragDirFromInputPos; }
    Vec3 DragDirection() const { return _dragDirection; }
    float DragAngleFromInputPos() const { return _dragAngleFromInputPos; }
    bool PressedExceptGui() const { return _isPressed && !_pressedOnGui; }

    /// atan2(x, y) in degrees, wrapped into [0, 360): 0 up, 90 right, 180 down, 270 left.
    static float GetAngle(const Vec3& direction);
    /// Whether the UI, hit-tested at the current mouse (or first touch) position, has an element
    /// there; false without a UI system.
    bool IsPointerOverUI() const;

    void OnCreate() override;
    void OnFrame() override;

private:
    void OnBegan();
    void OnMoved();
    void ResetTouch();

    TouchPhaseState _touchPhase = TouchPhaseState::None;
    bool _isPressed = false;
    bool _pressedOnGui = false;
    Vec3 _firstTouchPos{0};
    Vec3 _prevTouchPos{0};
    Vec3 _currentTouchPos{0};
    Vec3 _deltaPosition{0};
    float _dragDistance = 0;
    float _dragDisFromPrevPos = 0;
    float _dragAngle = 0;
    Vec3 _inputBasePos{0};
    float _dragMaxDistance = 0;
    float _dragDisFromInputPos = 0;
    Vec3 _dragDirFromInputPos{0};
    Vec3 _dragDirection{0};
    float _dragAngleFromInputPos = 0;
};

} // namespace crowdrig

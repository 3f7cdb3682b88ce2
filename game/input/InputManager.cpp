/*
 * Turns the per-frame phase and position from TouchInfo into drag measurements and begin and end
 * events. OnFrame asks for the phase once and passes control on: a new touch fixes the reference
 * points, movement derives distances, directions and angles from them, and the end clears them.
 * Readers get the values of the latest OnFrame, so their result depends on whether they run before
 * or after it.
 */
#include "game/input/InputManager.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/InGameEvents.h"
#include "game/input/TouchInfo.h"

#include <cmath>

namespace crowdrig {

float InputManager::GetAngle(const Vec3& direction) {
    // x comes first, so the angle is measured clockwise from straight up; the factor is 180/pi.
    // For (-1, 1) atan2 gives -45, which wraps to 315. A zero vector gives 0, the same as straight
    // up.
    float angle = std::atan2(direction.x, direction.y) * 57.29578f;
    if (angle < 0) {
        angle += 360;
    }
    return angle;
}

bool InputManager::IsPointerOverUI() const {
    const World& world = GetWorld();
    const UiSystem* ui = world.GetSystem<UiSystem>();
    const InputSystem* input = world.GetSystem<InputSystem>();
    if (ui == nullptr || input == nullptr) {
        return false;
    }
    const PointerState& pointer = input->Pointer();
    // A phone reports its first touch where the mouse would be.
    const Vec2 at = !TouchInfo::IsEditor() && pointer.TouchCount() > 0 ? pointer.FirstTouch().position
                                                                       : pointer.MousePosition();
    return ui->IsPointerOverUI(at);
}

void InputManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    if (IsDuplicate()) {
        return;
    }
    // On a screen 1080 pixels wide the limit is 162 pixels. It is computed once, so a later change
    // of width does not alter it.
    _dragMaxDistance = DRAG_MAX_DISTANCE_SCREEN_RATE * static_cast<float>(GetWorld().Device().screenWidth);
}

void InputManager::OnFrame() {
    _touchPhase = TouchInfo::GetPhase();
    switch (_touchPhase) {
    case TouchPhaseState::Began:
        OnBegan();
        break;
    case TouchPhaseState::Moved:
        OnMoved();
        break;
    case TouchPhaseState::Stationary:
        break;
    case TouchPhaseState::Ended:
    case TouchPhaseState::Canceled:
    case TouchPhaseState::None:
        // The reset comes before EndTouch, so its handlers already read zero positions and
        // IsPressed false; only the phase and PressedOnGui still describe the finished touch. A
        // cancelled touch is cleared the same way but raises no event.
        ResetTouch();
        if (_touchPhase == TouchPhaseState::Ended) {
            InGameEvents::Trigger(InputEventType::EndTouch);
        }
        break;
    }
}

void InputManager::OnBegan() {
    _isPressed = true;
    const Vec3 position = TouchInfo::GetPosition();
    // Both reference points start under the finger, so the first drag is measured from zero. They
    // must be set before BeginTouch is raised, because its handlers may read them.
    _firstTouchPos = position;
    _inputBasePos = position;
    _currentTouchPos = position;
    InGameEvents::Trigger(InputEventType::BeginTouch);
    // Handlers of BeginTouch still see the previous touch's flag.
    _pressedOnGui = IsPointerOverUI();
}

void InputManager::OnMoved() {
    // The old position has to be saved before the new one replaces it, or the distance from the
    // previous frame would be zero.
    _prevTouchPos = _currentTouchPos;
    _currentTouchPos = TouchInfo::GetPosition();
    _deltaPosition = TouchInfo::GetDeltaPosition();

    _dragDistance = glm::distance(_firstTouchPos, _currentTouchPos);
    _dragDisFromInputPos = glm::distance(_inputBasePos, _currentTouchPos);
    _dragDirection = _currentTouchPos - _firstTouchPos;
    _dragDirFromInputPos = _currentTouchPos - _inputBasePos;
    _dragDisFromPrevPos = glm::distance(_currentTouchPos, _prevTouchPos);
    _dragAngle = GetAngle(_dragDirection);
    _dragAngleFromInputPos = GetAngle(_dragDirFromInputPos);

    // The base trails the finger; distance and direction from it keep this frame's values.
    if (_dragDisFromInputPos > _dragMaxDistance) {
        // With a limit of 162 and the base at x = 0, a finger at x = 200 pulls the base to x = 38.
        // The direction can't be zero here because the distance has just exceeded the limit, so
        // normalize is well defined.
        _inputBasePos = _currentTouchPos - glm::normalize(_dragDirFromInputPos) * _dragMaxDistance;
    }
}

void InputManager::ResetTouch() {
    _isPressed = false;
    _firstTouchPos = Vec3(0);
    _prevTouchPos = Vec3(0);
    _currentTouchPos = Vec3(0);
    _deltaPosition = Vec3(0);
    _inputBasePos = Vec3(0);
    _dragDirFromInputPos = Vec3(0);
    _dragDirection = Vec3(0);
    _dragDistance = 0;
    _dragDisFromInputPos = 0;
    _dragDisFromPrevPos = 0;
    _dragAngle = 0;
    _dragAngleFromInputPos = 0;
}

} // namespace crowdrig

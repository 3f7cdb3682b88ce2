/*
 * Moves the vehicle by drag and the whole character by route. OnFrame gathers finger pixels, and
 * OnPhysicsStep turns them into a target and eases the vehicle towards it. MoveWithPath tweens the
 * same vehicle position, so steering must be off before it is called; PlayerCore does this.
 */
#include "game/player/PlayerMovement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenSystem.h"
#include "game/input/InputManager.h"
#include "game/settings/GameSetting.h"

#include <algorithm>

namespace crowdrig {

void PlayerMovement::SetPlayerVehicle(SceneObject* vehicle) {
    _playerVehicle = vehicle;
}

Transform* PlayerMovement::PlayerVehicle() const {
    SceneObject* vehicle = _playerVehicle.Get();
    return vehicle != nullptr ? &vehicle->GetTransform() : nullptr;
}

void PlayerMovement::OnCreate() {
    _rb = Owner().GetComponent<RigidBody>();
}

void PlayerMovement::OnStart() {
    if (Transform* vehicle = PlayerVehicle()) {
        // Starting the target at the vehicle's own position keeps the first steered step from
        // pulling it towards zero.
        _requiredMovePos = vehicle->LocalPosition();
        _restLocalPosition = vehicle->LocalPosition();
    }
}

void PlayerMovement::OnFrame() {
    const InputManager* input = InputManager::Instance();
    if (_enableMovement && input != nullptr && input->PressedExceptGui() &&
        input->TouchPhase() == TouchPhaseState::Moved) {
        // Movement adds up until a physics step takes it: frames of 5 and 3 pixels give 8.
        _pendingDragX += input->DeltaPosition().x;
    }
}

void PlayerMovement::OnPhysicsStep() {
    Transform* vehicle = PlayerVehicle();
    if (vehicle == nullptr) {
        return;
    }
    if (!_enableMovement) {
        // The target follows the vehicle, so it does not jump when control resumes.
        _requiredMovePos = vehicle->LocalPosition();
        // Drag left over from before the stop is dropped, or it would be applied when steering
        // resumes.
        _pendingDragX = 0;
        return;
    }
    const CharacterSetting& setting = GameSetting::Character();
    if (_pendingDragX != 0) {
        const float screenWidth = static_cast<float>(GetWorld().Device().screenWidth);
        // The share of the screen width sets the distance, so resolution does not matter: 540
        // pixels on a 1080-pixel screen move the target by half of HMoveSpeed.
        const float dx = _pendingDragX / screenWidth * setting.HMoveSpeed;
        _pendingDragX = 0;
        // The limits are measured from local x = 0, not from the rest position.
        _requiredMovePos.x =
            std::clamp(_requiredMovePos.x + dx, -setting.HMoveDisLimit, setting.HMoveDisLimit);
    }
    // The share of the remaining gap closed in this step. With a step of 0.02 and smoothness 10 it
    // is 0.2, so a gap of 1 shrinks to 0.8, then 0.64. The clamp to 1 prevents overshooting.
    const float t = std::clamp(GetWorld().GetTime().fixedDeltaTime * setting.HMoveSmoothness, 0.0f, 1.0f);
    vehicle->SetLocalPosition(glm::mix(vehicle->LocalPosition(), _requiredMovePos, t));
}

void PlayerMovement::MoveWithPath(const std::vector<Vec3>& path, std::function<void()> onCompleted) {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    if (Transform* vehicle = PlayerVehicle()) {
        // Back to where the template stands it, not to the character's origin: our vehicle rides
        // above the road, and dropping it there buries the chassis and the wheels.
        tweens.MoveLocal(*vehicle, _restLocalPosition, RECENTER_DURATION).SetEase(Ease::Linear);
    }
    PathOptions options;
    options.resolution = PATH_RESOLUTION;
    options.lookAhead = PATH_LOOK_AHEAD;
    tweens.Path(GetTransform(), path, PATH_DURATION, options)
        .SetDelay(RECENTER_DURATION)
        .SetEase(Ease::InOutSine)
        .OnComplete([done = std::move(onCompleted)] {
            if (done) {
                done();
            }
        });
}

} // namespace crowdrig

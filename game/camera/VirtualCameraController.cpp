/*
 * Picks one of two camera pairs in OnCreate and from then on shows one camera of that pair at a
 * time by switching the cameras' owner objects on and off. SetCameras only stores references, so
 * it has to run before OnCreate reads them. After that, game events drive the view: a player spawn
 * aims both cameras, and the start button hands over to the playing camera.
 */
#include "game/camera/VirtualCameraController.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/InGameEvents.h"
#include "game/core/TagName.h"
#include "game/player/PlayerCore.h"
#include "game/settings/GameSetting.h"

namespace crowdrig {

namespace {

void SetCameraActive(VirtualCamera* cam, bool active) {
    if (cam != nullptr) {
        cam->Owner().SetActive(active);
    }
}

} // namespace

void VirtualCameraController::SetCameras(const Cameras& cameras) {
    _brain = cameras.brain;
    _buildPhaseCamProd = cameras.buildPhaseCamProd;
    _playingCamProd = cameras.playingCamProd;
    _buildPhaseCamCreative = cameras.buildPhaseCamCreative;
    _playingCamCreative = cameras.playingCamCreative;
}

VirtualCamera* VirtualCameraController::BuildPhaseCam() const {
    return _buildPhaseCam.Get();
}

VirtualCamera* VirtualCameraController::PlayingCam() const {
    return _playingCam.Get();
}

PlayerCore* VirtualCameraController::Player() const {
    return _player.Get();
}

void VirtualCameraController::OnCreate() {
    InGameEvents::Subscribe(this);
    if (!_brain) {
        _brain = GetWorld().FindFirstComponent<CameraBrain>(); // the scene's main camera
    }
    // Read once: a later change of IsCreative does not swap the pair.
    const bool creative = GameSetting::General().IsCreative;
    // The unused pair has to be switched off here, because SetActiveCamera touches only the chosen
    // pair.
    SetCameraActive(_buildPhaseCamProd.Get(), !creative);
    SetCameraActive(_playingCamProd.Get(), !creative);
    SetCameraActive(_buildPhaseCamCreative.Get(), creative);
    SetCameraActive(_playingCamCreative.Get(), creative);
    _buildPhaseCam = creative ? _buildPhaseCamCreative : _buildPhaseCamProd;
    _playingCam = creative ? _playingCamCreative : _playingCamProd;
    // Also switches off the chosen playing camera, which the lines above have just turned on.
    SetActiveCamera(_buildPhaseCam.Get(), 0);
}

void VirtualCameraController::OnRemove() {
    InGameEvents::Dispose(this);
}

void VirtualCameraController::SetActiveCamera(VirtualCamera* cam, float transitionDuration) {
    if (CameraBrain* brain = _brain.Get()) {
        // Set before the cameras are switched, so that the change finds the new duration in place.
        brain->SetDefaultBlend({CameraBlendStyle::EaseInOut, transitionDuration});
    }
    VirtualCamera* build = _buildPhaseCam.Get();
    VirtualCamera* playing = _playingCam.Get();
    // A camera from outside the chosen pair matches neither, and both go off.
    SetCameraActive(build, cam == build);
    SetCameraActive(playing, cam == playing);
}

void VirtualCameraController::OnTriggerEvent(GameEventType eventType) {
    switch (eventType) {
    case GameEventType::PlayerSpawned: {
        SceneObject* player = GetWorld().FindWithTag(TagName::PLAYER);
        // With no tagged object the handle is emptied and both cameras get a null target, yet the
        // event below is still raised.
        _player = player != nullptr ? player->GetComponent<PlayerCore>() : nullptr;
        for (VirtualCamera* cam : {_buildPhaseCam.Get(), _playingCam.Get()}) {
            if (cam != nullptr) {
                cam->SetFollow(player);
                cam->SetLookAt(player);
            }
        }
        // Raised last, so that its listeners find Player() and the camera targets already set.
        InGameEvents::Trigger(GameEventType::SuccessCameraInit);
        break;
    }
    case GameEventType::LevelStartButtonPressed:
        SetActiveCamera(_playingCam.Get(), PLAYING_CAMERA_BLEND);
        break;
    default:
        break;
    }
}

} // namespace crowdrig

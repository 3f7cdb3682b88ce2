#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace crowdrig {

class CameraBrain;
class PlayerCore;
class VirtualCamera;

/// Shows the level through two virtual cameras: one that frames the vehicle while it is built,
/// one that follows it through the battle. Cuts to the build camera at set-up, points both at the
/// player once it has spawned and blends to the playing camera when the level starts.
class VirtualCameraController final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// Seconds of the blend to the playing camera when the level starts.
    static constexpr float PLAYING_CAMERA_BLEND = 0.5f;

    /// The scene's references; set before the controller is created. Without a brain the
    /// first one in the world is used.
    struct Cameras {
        CameraBrain* brain = nullptr;
        VirtualCamera* buildPhaseCamProd = nullptr;
        VirtualCamera* playingCamProd = nullptr;
        VirtualCamera* buildPhaseCamCreative = nullptr;
        VirtualCamera* playingCamCreative = nullptr;
    };
    void SetCameras(const Cameras& cameras);

    /// Makes `cam` live with an ease-in-out blend of `transitionDuration` seconds; 0 cuts.
    void SetActiveCamera(VirtualCamera* cam, float transitionDuration = 1);

    VirtualCamera* BuildPhaseCam() const;
    VirtualCamera* PlayingCam() const;
    PlayerCore* Player() const;

    void OnCreate() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    Handle<CameraBrain> _brain;
    Handle<VirtualCamera> _buildPhaseCamProd;
    Handle<VirtualCamera> _playingCamProd;
    Handle<VirtualCamera> _buildPhaseCamCreative;
    Handle<VirtualCamera> _playingCamCreative;
    Handle<VirtualCamera> _buildPhaseCam;
    Handle<VirtualCamera> _playingCam;
    Handle<PlayerCore> _player;
};

} // namespace crowdrig

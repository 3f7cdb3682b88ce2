#pragma once
#include "engine/core/WorldSystem.h"

#include <cstdint>

namespace crowdrig {

/// Runs the virtual cameras at the camera step, after the late-frame hooks have moved the
/// targets and before drawing: every active virtual camera tracks its targets, shake sources age,
/// then every brain writes its camera.
class CameraSystem final : public WorldSystem {
public:
    static constexpr FrameStep FRAME_STEP = FrameStep::Cameras;
    void UpdateCameras(World& world, float deltaTime) override;
    uint64_t NextActivationSerial() { return ++_activations; }

private:
    uint64_t _activations = 0;
};

} // namespace crowdrig

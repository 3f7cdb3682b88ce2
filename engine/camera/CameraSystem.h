#pragma once
#include "engine/core/WorldSystem.h"

#include <cstdint>

namespace crowdrig {

/// Runs the virtual cameras in frame step 8, after the late-frame hooks have moved the
/// targets: every active virtual camera tracks its targets, shake sources age, then every brain
/// writes its camera. Add it to the world before the renderer so that drawing sees this frame.
class CameraSystem final : public WorldSystem {
public:
    void Present(World& world) override;
    uint64_t NextActivationSerial() { return ++_activations; }

private:
    uint64_t _activations = 0;
};

} // namespace crowdrig

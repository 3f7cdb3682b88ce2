#pragma once
#include "engine/audio/AudioService.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

#include <memory>

namespace crowdrig {

/// Puts one audio service in a world's frame: after drawing, it mixes the frame's game time;
/// an application pause (focus lost, sent to the background) pauses the sound. Reached with
/// world.GetSystem<AudioSystem>().
class AudioSystem final : public WorldSystem {
public:
    static constexpr FrameStep FRAME_STEP = FrameStep::Audio;

    explicit AudioSystem(std::unique_ptr<AudioService> service) : _service(std::move(service)) {}

    AudioService& Service() const { return *_service; }

    void MixAudio(World&, float deltaTime) override { _service->Advance(deltaTime); }
    void ApplicationPaused(World&, bool paused) override { _service->SetPaused(paused); }

private:
    std::unique_ptr<AudioService> _service;
};

} // namespace crowdrig

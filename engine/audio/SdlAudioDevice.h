#pragma once
#include "engine/audio/AudioSink.h"

#include <cstdint>
#include <memory>
#include <string>

namespace crowdrig {

/// The sound card through SDL's audio queue: the mixer pushes each frame's samples in game time,
/// and a small cushion of queued audio absorbs the jitter between frames. Opening does not start
/// it: Start() does, so a browser build can wait for the player's first touch.
class SdlAudioDevice final : public AudioSink {
public:
    /// Seconds queued ahead of the speaker after a start or an underrun.
    static constexpr float CUSHION_SECONDS = 0.05f;
    /// More than this queued (the game ran ahead of the speaker) drops the frame's samples.
    static constexpr float MAX_QUEUED_SECONDS = 0.25f;

    /// Null with `error` set when SDL has no audio device here.
    static std::unique_ptr<SdlAudioDevice> Open(int sampleRate, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Begins playing; samples written before are dropped.
    void Start();
    bool IsStarted() const { return _started; }
    void Write(const float* interleaved, int frames) override;

private:
    SdlAudioDevice(uint32_t device, int sampleRate) : _device(device), _sampleRate(sampleRate) {}
    void QueueSilence(int frames);

    uint32_t _device;
    int _sampleRate;
    bool _started = false;
};

} // namespace crowdrig

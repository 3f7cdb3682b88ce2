#pragma once
#include "engine/audio/AudioService.h"

namespace crowdrig {

/// Silence for headless runs and machines without a sound device: keeps the switches, mixes
/// nothing and never synthesizes a sample.
class NullAudioService final : public AudioService {
public:
    void Define(SoundId, SoundDefinition) override {}
    void Play(SoundId, const VoiceParams&) override {}
    void StartMusic(SoundId, float) override {}
    void StopMusic(float) override {}
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsEnabled() const override { return _enabled; }
    void SetPaused(bool paused) override { _paused = paused; }
    bool IsPaused() const override { return _paused; }
    void Advance(float) override {}

private:
    bool _enabled = true;
    bool _paused = false;
};

} // namespace crowdrig

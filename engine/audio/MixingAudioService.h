#pragma once
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/Mixer.h"

#include <array>
#include <memory>
#include <vector>

namespace crowdrig {

/// The audio service that really mixes: each Advance renders exactly the game time that passed
/// (carrying the fraction of a frame over) and hands it to every output, the sound device and
/// the recording alike, so both hear the same samples.
class MixingAudioService final : public AudioService {
public:
    explicit MixingAudioService(std::vector<std::unique_ptr<AudioSink>> outputs, uint64_t seed = 0x50D5u);

    void Define(SoundId id, SoundDefinition definition) override;
    void Play(SoundId id, const VoiceParams& params) override;
    void StartMusic(SoundId id, float fadeSeconds) override;
    void StopMusic(float fadeSeconds) override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return _enabled; }
    void SetPaused(bool paused) override;
    bool IsPaused() const override { return _paused; }
    void Advance(float seconds) override;

    const Mixer& GetMixer() const { return _mixer; }
    uint64_t FramesMixed() const { return _framesMixed; }

private:
    std::vector<std::unique_ptr<AudioSink>> _outputs;
    Mixer _mixer;
    std::array<float, Mixer::BLOCK * 2> _block{};
    double _owedFrames = 0;
    uint64_t _framesMixed = 0;
    bool _enabled = true;
    bool _paused = false;
};

} // namespace crowdrig

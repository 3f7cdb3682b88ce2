/*
 * Drives the mixer by game time and passes each rendered block to the outputs it owns. The on/off
 * switch and the pause are kept apart here and joined into the mixer's single mute. Muted time is
 * still rendered and written, as silence, so outputs stay in step with the game.
 */
#include "engine/audio/MixingAudioService.h"

#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

MixingAudioService::MixingAudioService(std::vector<std::unique_ptr<AudioSink>> outputs, uint64_t seed)
    : _outputs(std::move(outputs)), _mixer(seed) {}

void MixingAudioService::Define(SoundId id, SoundDefinition definition) {
    // Without a synthesize function the clip is empty, and the mixer treats the sound as
    // undefined.
    _mixer.Define(id, definition.settings, definition.synthesize ? definition.synthesize() : SoundClip{});
}

void MixingAudioService::Play(SoundId id, const VoiceParams& params) {
    _mixer.Play(id, params);
}

void MixingAudioService::StartMusic(SoundId id, float fadeSeconds) {
    _mixer.StartMusic(id, fadeSeconds);
}

void MixingAudioService::StopMusic(float fadeSeconds) {
    _mixer.StopMusic(fadeSeconds);
}

void MixingAudioService::SetEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    if (!enabled) {
        // Switching off ends the effects; a pause only holds them, so they resume.
        _mixer.ReleaseEffects(Mixer::MASTER_FADE);
    }
    _mixer.SetMuted(!_enabled || _paused);
}

void MixingAudioService::SetPaused(bool paused) {
    _paused = paused;
    _mixer.SetMuted(!_enabled || _paused);
}

void MixingAudioService::Advance(float seconds) {
    _owedFrames += std::max(0.0f, seconds) * AudioFormat::SAMPLE_RATE;
    auto frames = static_cast<int64_t>(std::floor(_owedFrames));
    // Owing 101.3 frames renders 101 and carries 0.3 to the next call, so rounding never builds
    // up.
    _owedFrames -= static_cast<double>(frames);
    while (frames > 0) {
        const int count = static_cast<int>(std::min<int64_t>(frames, Mixer::BLOCK));
        _mixer.Render(_block.data(), count);
        for (const std::unique_ptr<AudioSink>& output : _outputs) {
            output->Write(_block.data(), count);
        }
        frames -= count;
        _framesMixed += static_cast<uint64_t>(count);
    }
}

} // namespace crowdrig

#pragma once
#include "engine/audio/SoundDefinition.h"
#include "engine/audio/SoundId.h"
#include "engine/audio/VoiceParams.h"

namespace crowdrig {

/// Sound effects and one music track behind a switch. Everything happens in game time: Advance
/// is told how much time passed, so a run faster than real time records exactly what it played.
class AudioService {
public:
    virtual ~AudioService() = default;

    /// Makes `id` playable; defining it again replaces it.
    virtual void Define(SoundId id, SoundDefinition definition) = 0;
    /// Starts one voice; nothing while switched off.
    virtual void Play(SoundId id, const VoiceParams& params = {}) = 0;
    /// Starts looping `id` as the music, fading in; a different running track is replaced, the
    /// same one goes on undisturbed.
    virtual void StartMusic(SoundId id, float fadeSeconds) = 0;
    virtual void StopMusic(float fadeSeconds) = 0;
    /// Off silences everything at once and drops the effects that were sounding; the music
    /// resumes where it was when switched on again.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    /// Paused holds every voice where it is and plays silence.
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;
    /// Mixes `seconds` of game time and hands it to the outputs.
    virtual void Advance(float seconds) = 0;
};

} // namespace crowdrig

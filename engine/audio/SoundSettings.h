#pragma once
#include "engine/audio/AudioBus.h"

namespace crowdrig {

/// How the mixer treats every voice of one sound.
struct SoundSettings {
    float gain = 1;
    /// Voices of this sound that may sound at once; a new one takes the place of the oldest.
    int maxVoices = 4;
    /// Starts closer together than this (seconds of game time) are dropped, so that a rapid
    /// repeat stays a rhythm and not a roar.
    float minInterval = 0;
    /// Each voice's pitch is scaled by a random factor in [1 - v, 1 + v]; its gain likewise.
    float pitchVariance = 0;
    float gainVariance = 0;
    /// Each voice is panned by a random amount in [-s, s] on top of the pan it was asked with.
    float panSpread = 0;
    AudioBus bus = AudioBus::Effects;
};

} // namespace crowdrig

#pragma once

namespace crowdrig {

/// What one start of a sound asks for on top of the sound's settings.
struct VoiceParams {
    float gain = 1;
    float pitch = 1; // playback rate: 2 is an octave up
    float pan = 0;   // -1 left, 0 centre, 1 right
};

} // namespace crowdrig

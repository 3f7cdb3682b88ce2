#pragma once
#include "engine/audio/BiquadFilter.h"
#include "engine/audio/Envelope.h"

#include <cmath>

namespace crowdrig {

/// The pitch of a MIDI note number (69 is A4 at 440 Hz).
inline float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

/// A struck sound: a fast attack, then a fall to silence.
inline Envelope Strike(float decay, float release) {
    return Envelope{0.002f, decay, 0.0f, release};
}

inline BiquadFilter LowPass(float hz, float q = 0.707f) {
    return BiquadFilter(BiquadFilter::Kind::LowPass, hz, q);
}
inline BiquadFilter HighPass(float hz, float q = 0.707f) {
    return BiquadFilter(BiquadFilter::Kind::HighPass, hz, q);
}
inline BiquadFilter BandPass(float hz, float q = 1.0f) {
    return BiquadFilter(BiquadFilter::Kind::BandPass, hz, q);
}

} // namespace crowdrig

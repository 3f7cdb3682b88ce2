/*
 * Turns a filter kind, corner frequency and q into five normalized coefficients, then runs samples
 * through them one at a time, using the last two inputs and outputs as history.
 */
#include "engine/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crowdrig {

BiquadFilter::BiquadFilter(Kind kind, float frequency, float q, int sampleRate)
    : _kind(kind), _frequency(frequency), _q(std::max(q, 0.05f)),
      _sampleRate(static_cast<float>(sampleRate)) {
    Design();
}

void BiquadFilter::SetFrequency(float frequency) {
    _frequency = frequency;
    Design();
}

void BiquadFilter::Design() {
    // Keeps the corner above 0 and below half the sample rate; at 48000 the upper bound is 21600.
    const float f = std::clamp(_frequency, 10.0f, _sampleRate * 0.45f);
    const float w = 2.0f * std::numbers::pi_v<float> * f / _sampleRate;
    const float cosW = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * _q);
    float b0 = 0, b1 = 0, b2 = 0;
    switch (_kind) {
    case Kind::LowPass:
        b0 = (1 - cosW) / 2;
        b1 = 1 - cosW;
        b2 = (1 - cosW) / 2;
        break;
    case Kind::HighPass:
        b0 = (1 + cosW) / 2;
        b1 = -(1 + cosW);
        b2 = (1 + cosW) / 2;
        break;
    case Kind::BandPass:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    const float a0 = 1 + alpha;
    // Dividing by a0 here spares Process a division per sample.
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2 * cosW / a0;
    _a2 = (1 - alpha) / a0;
}

float BiquadFilter::Process(float input) {
    const float output = _b0 * input + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older slot is filled first; the other order would overwrite the previous sample before
    // it moved back.
    _x2 = _x1;
    _x1 = input;
    _y2 = _y1;
    _y1 = output;
    return output;
}

} // namespace crowdrig

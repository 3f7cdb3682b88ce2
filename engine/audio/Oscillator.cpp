/*
 * Produces one sample per call from a phase counted in cycles, then advances it by frequency over
 * sample rate.
 */
#include "engine/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace crowdrig {

namespace {

/// The correction that rounds a step at phase 0 over one sample either side.
float PolyBlep(float t, float dt) {
    // Halfway through the sample after the step, t / dt is 0.5 and the result -0.25, turning a
    // square's 1 into 0.75.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

} // namespace

float Oscillator::Next(float frequency) {
    // The cap of half a cycle per sample is the Nyquist limit.
    const float dt = std::fmin(std::fabs(frequency) / _sampleRate, 0.5f);
    const float t = _phase;
    float value = 0;
    switch (_waveform) {
    case Waveform::Sine:
        value = std::sin(2.0f * std::numbers::pi_v<float> * t);
        break;
    case Waveform::Triangle:
        value = 4.0f * std::fabs(t - 0.5f) - 1.0f;
        break;
    case Waveform::Square: {
        value = t < 0.5f ? 1.0f : -1.0f;
        value += PolyBlep(t, dt);
        // The falling edge sits at half a cycle; shifting moves it to phase 0.
        float shifted = t + 0.5f;
        shifted -= std::floor(shifted);
        value -= PolyBlep(shifted, dt);
        break;
    }
    case Waveform::Saw:
        value = 2.0f * t - 1.0f - PolyBlep(t, dt);
        break;
    }
    _phase += dt;
    _phase -= std::floor(_phase);
    return value;
}

} // namespace crowdrig

#pragma once

namespace crowdrig {

/// A two-pole filter for synthesis (the well-known audio-cookbook forms): takes the edge off
/// noise and square waves, or picks out a band.
class BiquadFilter final {
public:
    enum class Kind { LowPass = 0, HighPass = 1, BandPass = 2 };

    BiquadFilter(Kind kind, float frequency, float q = 0.707f, int sampleRate = 48000);

    /// Moves the corner without losing the filter's state (a sweep).
    void SetFrequency(float frequency);
    float Process(float input);

private:
    void Design();

    Kind _kind;
    float _frequency;
    float _q;
    float _sampleRate;
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

} // namespace crowdrig

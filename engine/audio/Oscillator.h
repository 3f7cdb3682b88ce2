#pragma once
#include "engine/audio/Waveform.h"

namespace crowdrig {

/// One periodic voice for synthesis. Square and saw are band-limited at their edges (polyBLEP),
/// so high notes do not alias into a harsh fizz.
class Oscillator final {
public:
    explicit Oscillator(Waveform waveform, int sampleRate = 48000, float phase = 0)
        : _waveform(waveform), _sampleRate(static_cast<float>(sampleRate)), _phase(phase) {}

    /// The next sample at `frequency` hertz, within [-1, 1].
    float Next(float frequency);
    void Reset(float phase = 0) { _phase = phase; }

private:
    Waveform _waveform;
    float _sampleRate;
    float _phase; // in cycles, [0, 1)
};

} // namespace crowdrig

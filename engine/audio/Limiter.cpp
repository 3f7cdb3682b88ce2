#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : _ceiling(ceiling),
      _releaseCoefficient(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 0.001f) * sampleRate))) {
    _heldRing.fill(1);
}

void Limiter::Process(float* interleaved, int frames) {
    for (int i = 0; i < frames; ++i) {
        float* frame = interleaved + 2 * i;
        const float peak = std::max(std::abs(frame[0]), std::abs(frame[1]));
        const float required = peak > _ceiling ? _ceiling / peak : 1.0f;

        // Window minimum of the required gain over the last LOOKAHEAD frames: a queue of
        // increasing values, the oldest at the head.
        if (_minCount > 0 && _clock - _minTimes[_minHead] >= static_cast<uint32_t>(LOOKAHEAD)) {
            _minHead = (_minHead + 1) % LOOKAHEAD;
            --_minCount;
        }
        while (_minCount > 0 && _minValues[(_minHead + _minCount - 1) % LOOKAHEAD] >= required) {
            --_minCount;
        }
        const int tail = (_minHead + _minCount) % LOOKAHEAD;
        _minValues[tail] = required;
        _minTimes[tail] = _clock;
        ++_minCount;
        const float windowMin = _minValues[_minHead];
        ++_clock;

        // Down at once, up slowly; then a box average over the look-ahead, which reaches the
        // window minimum exactly when the peak leaves the delay line.
        _held = std::min(windowMin, _held + (1.0f - _held) * _releaseCoefficient);
        _sum += _held - _heldRing[_heldIndex];
        _heldRing[_heldIndex] = _held;
        _heldIndex = (_heldIndex + 1) % LOOKAHEAD;
        const float gain = std::min(1.0f, static_cast<float>(_sum / LOOKAHEAD));

        float* delayed = &_delay[_delayIndex * 2];
        const float left = delayed[0];
        const float right = delayed[1];
        delayed[0] = frame[0];
        delayed[1] = frame[1];
        _delayIndex = (_delayIndex + 1) % DELAY;
        // The clamp only catches rounding; the gain has already done the work.
        frame[0] = std::clamp(left * gain, -_ceiling, _ceiling);
        frame[1] = std::clamp(right * gain, -_ceiling, _ceiling);
        _lastGain = gain;
    }
}

} // namespace crowdrig

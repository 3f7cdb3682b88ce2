#pragma once
#include <array>
#include <cstdint>

namespace crowdrig {

/// The master limiter: a short look-ahead so that the gain is already down when a peak arrives,
/// which keeps every output sample within the ceiling without clipping or a click, then a slow
/// release. Quiet input passes unchanged, one look-ahead late.
class Limiter final {
public:
    static constexpr int LOOKAHEAD = 48;            // frames: 1 ms at 48 kHz
    static constexpr float DEFAULT_CEILING = 0.89f; // -1 dBFS

    explicit Limiter(float ceiling = DEFAULT_CEILING, float releaseSeconds = 0.15f, int sampleRate = 48000);

    /// Limits `frames` interleaved stereo frames in place.
    void Process(float* interleaved, int frames);
    /// The gain applied to the last frame processed (1 when nothing was limited).
    float CurrentGain() const { return _lastGain; }
    float Ceiling() const { return _ceiling; }

private:
    static constexpr int DELAY = LOOKAHEAD - 1;

    float _ceiling;
    float _releaseCoefficient;
    float _held = 1;         // the gain after the instant attack and the slow release
    double _sum = LOOKAHEAD; // running sum of the last LOOKAHEAD held gains
    float _lastGain = 1;
    int _heldIndex = 0;
    int _delayIndex = 0;
    std::array<float, LOOKAHEAD> _heldRing{};
    std::array<float, DELAY * 2> _delay{};
    // The minimum of the required gains over the window, as a queue of increasing values.
    std::array<float, LOOKAHEAD> _minValues{};
    std::array<uint32_t, LOOKAHEAD> _minTimes{};
    int _minHead = 0;
    int _minCount = 0;
    uint32_t _clock = 0;
};

} // namespace crowdrig

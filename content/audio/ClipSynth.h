#pragma once
#include "engine/audio/BiquadFilter.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/Waveform.h"
#include "engine/core/Random.h"

#include <optional>

namespace crowdrig {

/// One note for ClipSynth: a waveform gliding from one pitch to another under an envelope,
/// optionally through a filter.
struct ToneSpec {
    float start = 0;   // seconds into the clip
    float held = 0.1f; // seconds before the release
    float from = 440;  // hertz at the start
    float to = 0;      // hertz at the end of `held`; 0 keeps `from`
    Waveform waveform = Waveform::Sine;
    Envelope envelope;
    float gain = 1;
    /// Extra sine partials as (ratio, level): a bell or a marimba.
    float partialRatio = 0;
    float partialLevel = 0;
    float vibratoHz = 0;
    float vibratoDepth = 0; // fraction of the pitch
    std::optional<BiquadFilter> filter;
};

/// A burst of filtered noise for ClipSynth: puffs, cracks, hats.
struct NoiseSpec {
    float start = 0;
    float held = 0.05f;
    Envelope envelope;
    float gain = 1;
    std::optional<BiquadFilter> filter;
    /// Sweeps the filter's corner from `sweepFrom` to `sweepTo` hertz over the sound, if set.
    float sweepFrom = 0;
    float sweepTo = 0;
};

/// Builds one sound clip from notes and noise. A looping clip wraps whatever runs past its end
/// back onto its start, so the loop has no seam.
class ClipSynth final {
public:
    ClipSynth(float seconds, bool loop, uint64_t seed = 7);

    void AddTone(ToneSpec tone);
    void AddNoise(NoiseSpec noise);
    /// Scales the whole clip so that its loudest sample is `peak`.
    void Normalize(float peak);
    SoundClip Take();

private:
    void Add(int index, float value);

    SoundClip _clip;
    Random _random;
};

} // namespace crowdrig

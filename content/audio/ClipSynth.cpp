/*
 * Renders tones and noise sample by sample and sums them into one buffer of floats. AddTone and
 * AddNoise each work out a start frame and a length, then send their samples through Add, which
 * decides what happens at the clip's edges. Normalize belongs after the last sound, since it
 * scales only what is there so far, and Take at the very end, since it moves the buffer out.
 */
#include "content/audio/ClipSynth.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

namespace {
constexpr float RATE = static_cast<float>(AudioFormat::SAMPLE_RATE);
constexpr float TWO_PI = 6.2831853f;
} // namespace

ClipSynth::ClipSynth(float seconds, bool loop, uint64_t seed) : _random(seed) {
    // At least one sample, so the wrap in Add never divides by zero.
    _clip.samples.assign(static_cast<size_t>(std::max(1.0f, seconds * RATE)), 0.0f);
    _clip.loop = loop;
}

void ClipSynth::Add(int index, float value) {
    const auto size = static_cast<int>(_clip.samples.size());
    if (_clip.loop) {
        // The double modulo also wraps negative indices: with 100 samples, -3 gives 97 and 205
        // gives 5.
        _clip.samples[static_cast<size_t>(((index % size) + size) % size)] += value;
    } else if (index >= 0 && index < size) {
        _clip.samples[static_cast<size_t>(index)] += value;
    }
}

void ClipSynth::AddTone(ToneSpec tone) {
    Oscillator oscillator(tone.waveform);
    Oscillator partial(Waveform::Sine);
    const float to = tone.to > 0 ? tone.to : tone.from;
    const int begin = static_cast<int>(tone.start * RATE);
    const auto frames = static_cast<int>(tone.envelope.Length(tone.held) * RATE);
    float vibratoPhase = 0;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float along = std::min(1.0f, tone.held > 0 ? t / tone.held : 1.0f);
        // Gliding from 260 to 110 Hz passes 169 Hz halfway through `held`, not 185. `from` must
        // not be 0.
        float frequency = tone.from * std::pow(to / tone.from, along); // an even glide in pitch
        if (tone.vibratoDepth > 0) {
            vibratoPhase += tone.vibratoHz / RATE;
            frequency *= 1.0f + tone.vibratoDepth * std::sin(TWO_PI * vibratoPhase);
        }
        float value = oscillator.Next(frequency);
        if (tone.partialLevel > 0) {
            value += tone.partialLevel * partial.Next(frequency * tone.partialRatio);
        }
        if (tone.filter) {
            value = tone.filter->Process(value);
        }
        Add(begin + i, value * tone.gain * tone.envelope.At(t, tone.held));
    }
}

void ClipSynth::AddNoise(NoiseSpec noise) {
    const int begin = static_cast<int>(noise.start * RATE);
    const auto frames = static_cast<int>(noise.envelope.Length(noise.held) * RATE);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / RATE;
        float value = _random.Range(-1.0f, 1.0f);
        if (noise.filter) {
            // The corner moves once every 32 samples, beginning at i = 0, so it sits at
            // `sweepFrom` before the first sample is filtered. The sweep spans the whole sound,
            // where a tone's glide spans only `held`.
            if (noise.sweepFrom > 0 && (i & 31) == 0) {
                const float along = static_cast<float>(i) / static_cast<float>(frames);
                noise.filter->SetFrequency(noise.sweepFrom *
                                           std::pow(noise.sweepTo / noise.sweepFrom, along));
            }
            value = noise.filter->Process(value);
        }
        Add(begin + i, value * noise.gain * noise.envelope.At(t, noise.held));
    }
}

void ClipSynth::Normalize(float peak) {
    float loudest = 0;
    for (float s : _clip.samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent clip stays as it is, which avoids a division by zero.
    if (loudest > 0) {
        const float scale = peak / loudest;
        for (float& s : _clip.samples) {
            s *= scale;
        }
    }
}

SoundClip ClipSynth::Take() {
    return std::move(_clip);
}

} // namespace crowdrig

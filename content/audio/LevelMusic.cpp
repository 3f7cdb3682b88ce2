/*
 * Writes an eight-bar loop into a ClipSynth, bar by bar, from tables of chords and tune notes.
 * Four layer functions each add one bar; they share the synth and turn a bar and a beat into
 * seconds through At, which puts them on one clock. The clip is exactly eight bars long and loops,
 * so notes that ring past its end sound over the first bar.
 */
#include "content/audio/LevelMusic.h"

#include "content/audio/ClipSynth.h"
#include "content/audio/SynthNotes.h"

#include <array>

namespace crowdrig {

namespace {

constexpr float BEAT = 0.5f; // 120 beats a minute
constexpr int BEATS_PER_BAR = 4;
constexpr int BARS = 8;

// `beat` counts from the start of its bar, from 0 up to but not including 4.
struct Note {
    float beat;
    int midi;
};

/// Root, third and fifth of each bar's chord: C, Am, F, G, twice.
constexpr std::array<std::array<int, 3>, 4> CHORDS{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};

/// The tune over each bar, in the C major pentatonic with the chord's own notes on the beats.
constexpr std::array<std::array<Note, 5>, 8> TUNE{{
    {{{0, 76}, {1, 79}, {1.5f, 81}, {2, 79}, {3, 76}}},
    {{{0, 72}, {1, 76}, {2, 81}, {2.5f, 79}, {3, 76}}},
    {{{0, 77}, {1, 81}, {2, 84}, {3, 81}, {3.5f, 79}}},
    {{{0, 79}, {1, 74}, {2, 71}, {2.5f, 74}, {3, 79}}},
    {{{0, 76}, {0.5f, 79}, {1, 84}, {2, 81}, {3, 79}}},
    {{{0, 81}, {1, 79}, {2, 76}, {2.5f, 74}, {3, 72}}},
    {{{0, 77}, {1, 76}, {1.5f, 74}, {2, 72}, {3, 74}}},
    {{{0, 79}, {1, 83}, {2, 86}, {2.5f, 83}, {3, 79}}},
}};

// Bar 2, beat 1.5 is (8 + 1.5) * 0.5 = 4.75 s.
float At(int bar, float beat) {
    return (static_cast<float>(bar * BEATS_PER_BAR) + beat) * BEAT;
}

void Bass(ClipSynth& s, int bar, int root) {
    const int low = root - 24;
    // For C (60) this gives 36, 36, 43 and 48: the root two octaves down, its fifth, then its
    // octave. In the last bar the note on beat 3.5 starts at 15.75 s and is held to 16.05, so its
    // end wraps onto the start of the 16 s clip.
    const Note line[] = {{0, low}, {1.5f, low}, {2, low + 7}, {3.5f, low + 12}};
    for (const Note& n : line) {
        s.AddTone({.start = At(bar, n.beat),
                   .held = 0.3f,
                   .from = NoteHz(n.midi),
                   .waveform = Waveform::Triangle,
                   .envelope = {0.005f, 0.25f, 0.5f, 0.06f},
                   .gain = 0.5f,
                   .filter = LowPass(700)});
    }
}

void Plucks(ClipSynth& s, int bar, const std::array<int, 3>& chord) {
    for (float beat : {0.5f, 1.5f, 2.5f, 3.5f}) {
        for (int note : chord) {
            s.AddTone({.start = At(bar, beat),
                       .held = 0.06f,
                       .from = NoteHz(note),
                       .waveform = Waveform::Triangle,
                       .envelope = Strike(0.1f, 0.06f),
                       .gain = 0.12f,
                       .filter = LowPass(2600)});
        }
    }
}

void Tune(ClipSynth& s, int bar) {
    // TUNE has one row per bar, so BARS must not outgrow it; CHORDS is reached through a modulo
    // and simply repeats.
    for (const Note& n : TUNE[static_cast<size_t>(bar)]) {
        // A marimba: a sine with a faint fourth partial, struck.
        s.AddTone({.start = At(bar, n.beat),
                   .held = 0.25f,
                   .from = NoteHz(n.midi),
                   .envelope = {0.002f, 0.2f, 0, 0.1f},
                   .gain = 0.26f,
                   .partialRatio = 3.93f,
                   .partialLevel = 0.12f});
    }
}

void Drums(ClipSynth& s, int bar) {
    for (float beat : {0.0f, 2.0f}) {
        s.AddTone({.start = At(bar, beat),
                   .held = 0.06f,
                   .from = 120,
                   .to = 48,
                   .envelope = Strike(0.08f, 0.06f),
                   .gain = 0.55f});
    }
    for (float beat : {1.0f, 3.0f}) {
        s.AddNoise({.start = At(bar, beat),
                    .held = 0.03f,
                    .envelope = Strike(0.05f, 0.05f),
                    .gain = 0.16f,
                    .filter = BandPass(1800, 0.8f)});
    }
    // Odd eighths fall between the beats and are louder, 0.07 against 0.04.
    for (int eighth = 0; eighth < 8; ++eighth) {
        s.AddNoise({.start = At(bar, 0.5f * static_cast<float>(eighth)),
                    .held = 0.01f,
                    .envelope = Strike(0.012f, 0.02f),
                    .gain = eighth % 2 == 1 ? 0.07f : 0.04f,
                    .filter = HighPass(7000)});
    }
}

} // namespace

SoundClip SynthesizeLevelMusic() {
    ClipSynth s(At(BARS, 0), true, 31);
    for (int bar = 0; bar < BARS; ++bar) {
        const std::array<int, 3>& chord = CHORDS[static_cast<size_t>(bar % 4)];
        Bass(s, bar, chord[0]);
        Plucks(s, bar, chord);
        Tune(s, bar);
        Drums(s, bar);
    }
    // Done once, after all bars: inside the loop it would rescale the earlier bars each time and
    // upset their balance with the later ones.
    s.Normalize(0.8f);
    return s.Take();
}

} // namespace crowdrig

/*
 * Turns a table of cues into sound definitions on the audio service. Each row pairs mix settings
 * with a build function that adds tones and noise to a ClipSynth; Define wraps that function in a
 * closure that creates the synth, builds, normalizes and takes the clip, in that order. Since the
 * cue clips share one peak, a gain inside a build function only balances the layers of its own
 * clip, while the gain in the row sets the cue's level against the others. These clips do not
 * loop, so whatever runs past a row's length is cut off.
 */
#include "content/audio/GameSoundBank.h"

#include "content/audio/ClipSynth.h"
#include "content/audio/LevelMusic.h"
#include "content/audio/SynthNotes.h"
#include "engine/audio/AudioService.h"
#include "game/audio/SoundCue.h"

#include <cstdint>

namespace crowdrig {

namespace {

constexpr float PEAK = 0.9f;

// Rows fill this by position and may stop early: {0.5f, 1} is gain 0.5 and one voice, with no
// spacing or variation. To set a later field, the ones before it must be written out, like the 0
// for `minInterval` in {0.4f, 2, 0, 0.03f}.
struct Mix {
    float gain;
    int maxVoices = 2;
    float minInterval = 0;
    float pitchVariance = 0;
    float gainVariance = 0;
    float panSpread = 0;
};

/// One cue: how it is mixed on the service, and the recipe of its clip (length, noise seed and the
/// notes and noise that `build` adds), normalized to one peak.
struct Recipe {
    SoundCue cue;
    const char* name;
    Mix mix;
    float seconds;
    uint64_t seed;
    void (*build)(ClipSynth&);
};

void Define(AudioService& service, const Recipe& recipe) {
    SoundDefinition definition;
    definition.name = recipe.name;
    definition.settings.gain = recipe.mix.gain;
    definition.settings.maxVoices = recipe.mix.maxVoices;
    definition.settings.minInterval = recipe.mix.minInterval;
    definition.settings.pitchVariance = recipe.mix.pitchVariance;
    definition.settings.gainVariance = recipe.mix.gainVariance;
    definition.settings.panSpread = recipe.mix.panSpread;
    // Captures copies of the three values instead of the recipe, because the table is a local
    // array of DefineGameSounds and is gone once that returns. Each run starts a new synth from
    // the same seed.
    definition.synthesize = [seconds = recipe.seconds, seed = recipe.seed, build = recipe.build] {
        ClipSynth synth(seconds, false, seed);
        build(synth);
        synth.Normalize(PEAK);
        return synth.Take();
    };
    service.Define(SoundIdOf(recipe.cue), std::move(definition));
}

// A soft, round "pomp": a falling sine with a small puff of air.
void CannonShot(ClipSynth& s) {
    // The four envelope numbers are attack, decay, sustain level and release. A sustain of 0 lets
    // the note die away even while it is held; Strike builds the same shape with a fixed 2 ms
    // attack.
    s.AddTone({.held = 0.05f, .from = 260, .to = 110, .envelope = {0.002f, 0.04f, 0, 0.06f}});
    s.AddTone({.held = 0.03f,
               .from = 520,
               .to = 240,
               .waveform = Waveform::Triangle,
               .envelope = Strike(0.02f, 0.03f),
               .gain = 0.3f});
    s.AddNoise({.held = 0.02f, .envelope = Strike(0.015f, 0.03f), .gain = 0.35f, .filter = LowPass(1800)});
}

// A light pat: a click of bright noise over a tiny blip.
void MemberStrike(ClipSynth& s) {
    s.AddNoise({.held = 0.015f, .envelope = Strike(0.012f, 0.02f), .filter = BandPass(2400, 1.2f)});
    s.AddTone({.held = 0.02f, .from = 1100, .to = 800, .envelope = Strike(0.015f, 0.02f), .gain = 0.5f});
}

// A rubbery bonk.
void EnemyHit(ClipSynth& s) {
    s.AddTone({.held = 0.05f,
               .from = 420,
               .to = 200,
               .waveform = Waveform::Triangle,
               .envelope = Strike(0.035f, 0.05f),
               .filter = LowPass(2500)});
    s.AddNoise({.held = 0.02f, .envelope = Strike(0.02f, 0.03f), .gain = 0.4f, .filter = LowPass(3000)});
}

// A cartoon pop that rises, as a bubble bursting.
void EnemyDeath(ClipSynth& s) {
    s.AddTone({.held = 0.07f, .from = 350, .to = 900, .envelope = {0.003f, 0.06f, 0, 0.06f}});
    // Twice the first tone at both ends and over the same `held`, so it stays an octave above it
    // through the whole glide.
    s.AddTone({.held = 0.07f, .from = 700, .to = 1800, .envelope = {0.003f, 0.05f, 0, 0.05f}, .gain = 0.25f});
    s.AddNoise({.held = 0.02f, .envelope = Strike(0.02f, 0.03f), .gain = 0.2f, .filter = LowPass(4000)});
}

// A crunch with a thump under it and two chips flying.
void WallCrack(ClipSynth& s) {
    s.AddNoise({.held = 0.04f, .envelope = Strike(0.04f, 0.06f), .filter = LowPass(2200, 0.9f)});
    s.AddTone({.held = 0.04f, .from = 180, .to = 120, .envelope = Strike(0.05f, 0.05f), .gain = 0.6f});
    // The two chips are narrow bands of noise at 30 and 65 ms, the second lower and quieter. All
    // noise in a clip is drawn from the synth's one generator, so reordering the AddNoise calls
    // changes how each of them sounds.
    s.AddNoise({.start = 0.03f,
                .held = 0.008f,
                .envelope = Strike(0.006f, 0.01f),
                .gain = 0.3f,
                .filter = BandPass(3500, 2)});
    s.AddNoise({.start = 0.065f,
                .held = 0.008f,
                .envelope = Strike(0.006f, 0.01f),
                .gain = 0.25f,
                .filter = BandPass(2800, 2)});
}

// A crash that settles: falling noise, a low boom and debris.
void WallBreak(ClipSynth& s) {
    // The sweep sets the corner to 5000 Hz before the first sample, so the frequency given to
    // LowPass is overwritten. The corner falls by equal ratios and is at about 1414 Hz halfway
    // through.
    s.AddNoise({.held = 0.3f,
                .envelope = {0.002f, 0.25f, 0, 0.3f},
                .filter = LowPass(5000),
                .sweepFrom = 5000,
                .sweepTo = 400});
    s.AddTone({.held = 0.15f, .from = 110, .to = 55, .envelope = Strike(0.12f, 0.15f), .gain = 0.9f});
    const float debris[] = {0.06f, 0.13f, 0.19f, 0.28f, 0.37f, 0.5f};
    const float pitches[] = {3200, 2400, 3800, 2000, 2900, 2500};
    // Both arrays are read in step, so the count of 6 must match them. The gain drops from 0.3 for
    // the first piece to 0.15 for the last, which starts at 0.5 s of the clip's 0.9.
    for (int i = 0; i < 6; ++i) {
        s.AddNoise({.start = debris[i],
                    .held = 0.01f,
                    .envelope = Strike(0.008f, 0.015f),
                    .gain = 0.3f - 0.03f * static_cast<float>(i),
                    .filter = BandPass(pitches[i], 2.5f)});
    }
}

// The classic two-note pick-up "bling".
void CoinPick(ClipSynth& s) {
    // Note 83 is about 988 Hz and 88 about 1319 Hz, a fourth higher. The second starts at 70 ms,
    // while the first, held for 60 ms, is still in its 30 ms release, so the two overlap slightly.
    s.AddTone({.held = 0.06f,
               .from = NoteHz(83),
               .waveform = Waveform::Triangle,
               .envelope = {0.002f, 0.08f, 0.3f, 0.03f},
               .partialRatio = 2,
               .partialLevel = 0.2f});
    s.AddTone({.start = 0.07f,
               .held = 0.12f,
               .from = NoteHz(88),
               .waveform = Waveform::Triangle,
               .envelope = {0.002f, 0.12f, 0, 0.15f},
               .partialRatio = 2,
               .partialLevel = 0.2f});
}

// A soft bloop upward: the part leaves its slot.
void PartPickUp(ClipSynth& s) {
    s.AddTone({.held = 0.08f, .from = 320, .to = 640, .envelope = {0.004f, 0.06f, 0, 0.05f}});
    s.AddTone({.held = 0.08f,
               .from = 640,
               .to = 1280,
               .waveform = Waveform::Triangle,
               .envelope = {0.004f, 0.04f, 0, 0.04f},
               .gain = 0.2f});
}

// A wooden tok-clack: the part locks onto its cell.
void PartSnap(ClipSynth& s) {
    s.AddTone({.held = 0.015f, .from = 900, .to = 700, .envelope = Strike(0.02f, 0.03f)});
    s.AddTone({.held = 0.04f, .from = 200, .to = 150, .envelope = Strike(0.04f, 0.05f), .gain = 0.5f});
    // The clack comes 45 ms after the tok and has no `to`, so its pitch holds still where the
    // first two tones drop.
    s.AddTone({.start = 0.045f,
               .held = 0.02f,
               .from = 1350,
               .waveform = Waveform::Triangle,
               .envelope = Strike(0.03f, 0.06f),
               .gain = 0.7f,
               .filter = LowPass(4000)});
    s.AddNoise(
        {.held = 0.006f, .envelope = Strike(0.005f, 0.01f), .gain = 0.3f, .filter = BandPass(3000, 1.5f)});
}

// Two soft notes stepping down: "nope".
void RefusedDrop(ClipSynth& s) {
    s.AddTone({.held = 0.08f,
               .from = NoteHz(64),
               .waveform = Waveform::Triangle,
               .envelope = {0.005f, 0.1f, 0.5f, 0.05f},
               .filter = LowPass(1500)});
    // Slides from C down a semitone to B, about 262 to 247 Hz, over the time it is held.
    s.AddTone({.start = 0.11f,
               .held = 0.14f,
               .from = NoteHz(60),
               .to = NoteHz(59),
               .waveform = Waveform::Triangle,
               .envelope = {0.005f, 0.12f, 0.5f, 0.08f},
               .filter = LowPass(1500)});
}

// A short tock.
void ButtonPress(ClipSynth& s) {
    s.AddTone({.held = 0.02f,
               .from = 1500,
               .to = 1000,
               .envelope = Strike(0.02f, 0.03f),
               .partialRatio = 2,
               .partialLevel = 0.15f});
}

// A quick rising arpeggio with a whoosh: off we go.
void Start(ClipSynth& s) {
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // The last note alone is held longer and keeps a sustain of 0.4, so it rings on where the
        // three before it are short plucks.
        const bool last = i == 3;
        s.AddTone({.start = 0.06f * static_cast<float>(i),
                   .held = last ? 0.25f : 0.05f,
                   .from = NoteHz(notes[i]),
                   .waveform = Waveform::Triangle,
                   .envelope = {0.003f, 0.12f, last ? 0.4f : 0.0f, 0.15f},
                   .partialRatio = 2,
                   .partialLevel = 0.3f});
    }
    s.AddNoise({.held = 0.3f,
                .envelope = {0.12f, 0.2f, 0.3f, 0.15f},
                .gain = 0.25f,
                .filter = BandPass(600, 1.2f),
                .sweepFrom = 600,
                .sweepTo = 5000});
}

// A bright bell arpeggio: the area is clear.
void PhaseCleared(ClipSynth& s) {
    const int notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) {
        // Notes start 80 ms apart but are held for 400, so all four sound together from 0.24 s.
        // The partial at 2.76 times the pitch is not a whole multiple, which is what makes a sine
        // ring like a bell.
        s.AddTone({.start = 0.08f * static_cast<float>(i),
                   .held = 0.4f,
                   .from = NoteHz(notes[i]),
                   .envelope = {0.002f, 0.35f, 0, 0.2f},
                   .gain = 1.0f - 0.1f * static_cast<float>(i),
                   .partialRatio = 2.76f,
                   .partialLevel = 0.25f});
    }
}

// Ta-ta-ta-taaa: four rising brass notes and a held major chord with sparkle.
void WinFanfare(ClipSynth& s) {
    const int run[] = {67, 72, 76, 79};
    const Envelope brass{0.012f, 0.3f, 0.7f, 0.12f};
    for (int i = 0; i < 4; ++i) {
        // Starts are 0.13 s apart; the last begins at 0.39 s and is held to 0.61, just ahead of
        // the chord at 0.66.
        s.AddTone({.start = 0.13f * static_cast<float>(i),
                   .held = i == 3 ? 0.22f : 0.09f,
                   .from = NoteHz(run[i]),
                   .waveform = Waveform::Saw,
                   .envelope = brass,
                   .gain = 0.5f,
                   .filter = LowPass(2400)});
    }
    const int chord[] = {72, 76, 79, 84};
    for (int note : chord) {
        // Held to 1.56 s and released over 0.45, which ends at 2.01 s, inside the row's 2.2. The
        // vibrato bends the pitch by 0.4 percent either way.
        s.AddTone({.start = 0.66f,
                   .held = 0.9f,
                   .from = NoteHz(note),
                   .waveform = Waveform::Saw,
                   .envelope = {0.02f, 0.4f, 0.6f, 0.45f},
                   .gain = 0.35f,
                   .vibratoHz = 5.5f,
                   .vibratoDepth = 0.004f,
                   .filter = LowPass(2200)});
    }
    const int sparkle[] = {91, 96, 100, 103};
    for (int i = 0; i < 4; ++i) {
        s.AddTone({.start = 0.66f + 0.07f * static_cast<float>(i),
                   .held = 0.3f,
                   .from = NoteHz(sparkle[i]),
                   .envelope = {0.002f, 0.25f, 0, 0.2f},
                   .gain = 0.18f,
                   .partialRatio = 2.76f,
                   .partialLevel = 0.2f});
    }
}

// Wah, wah, wah, waaah: a soft, comic fall.
void FailureSting(ClipSynth& s) {
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // The first three notes end 20 ms before the next begins (0.22 held plus 0.06 release
        // against a step of 0.3), which keeps the wahs apart. The last slides down one more
        // semitone, to 63; a `to` or `vibratoDepth` of 0 turns that effect off for the others.
        s.AddTone({.start = 0.3f * static_cast<float>(i),
                   .held = last ? 0.75f : 0.22f,
                   .from = NoteHz(notes[i]),
                   .to = last ? NoteHz(63) : 0.0f,
                   .waveform = Waveform::Triangle,
                   .envelope = {0.02f, 0.2f, 0.6f, last ? 0.3f : 0.06f},
                   .partialRatio = 2,
                   .partialLevel = 0.2f,
                   .vibratoHz = last ? 6.0f : 0.0f,
                   .vibratoDepth = last ? 0.012f : 0.0f,
                   .filter = LowPass(1400)});
    }
}

// One coin landing in the counter: a tiny high tick, pitched up coin by coin.
void CoinCount(ClipSynth& s) {
    // The clip has one fixed pitch, the same note 88 that ends CoinPick; the climb from coin to
    // coin is not part of this recipe.
    s.AddTone({.held = 0.015f,
               .from = NoteHz(88),
               .envelope = Strike(0.03f, 0.04f),
               .partialRatio = 3,
               .partialLevel = 0.15f});
}

} // namespace

// A new cue needs a row here as well as its build function. The seed matters only to recipes that
// call AddNoise.
void DefineGameSounds(AudioService& service) {
    // Levels are set against each other: the busiest cues (shots, strikes) are the quietest and
    // most spread, the rare moments (fanfare, break) the loudest.
    // Each row: the cue and its name; its mix (gain, voices, spacing, pitch, gain and pan
    // variation); its clip's length in seconds and noise seed; the recipe.
    const Recipe recipes[] = {
        {SoundCue::CannonShot, "CannonShot", {0.3f, 4, 0.04f, 0.07f, 0.1f, 0.35f}, 0.16f, 11, CannonShot},
        {SoundCue::MemberStrike,
         "MemberStrike",
         {0.15f, 3, 0.05f, 0.15f, 0.2f, 0.6f},
         0.07f,
         12,
         MemberStrike},
        {SoundCue::EnemyHit, "EnemyHit", {0.22f, 3, 0.045f, 0.12f, 0.15f, 0.5f}, 0.14f, 13, EnemyHit},
        {SoundCue::EnemyDeath, "EnemyDeath", {0.3f, 4, 0.06f, 0.1f, 0.1f, 0.5f}, 0.2f, 14, EnemyDeath},
        {SoundCue::WallCrack, "WallCrack", {0.32f, 2, 0.07f, 0.1f, 0.1f, 0.2f}, 0.2f, 15, WallCrack},
        {SoundCue::WallBreak, "WallBreak", {0.5f, 2, 0.1f, 0.05f, 0, 0.1f}, 0.9f, 16, WallBreak},
        {SoundCue::CoinPick, "CoinPick", {0.32f, 3, 0.05f, 0.02f, 0, 0.2f}, 0.4f, 17, CoinPick},
        {SoundCue::PartPickUp, "PartPickUp", {0.4f, 2, 0, 0.03f}, 0.16f, 18, PartPickUp},
        {SoundCue::PartSnap, "PartSnap", {0.5f, 2, 0, 0.03f}, 0.2f, 19, PartSnap},
        {SoundCue::RefusedDrop, "RefusedDrop", {0.38f, 1, 0.1f}, 0.4f, 20, RefusedDrop},
        {SoundCue::ButtonPress, "ButtonPress", {0.35f, 2, 0.03f}, 0.08f, 21, ButtonPress},
        {SoundCue::Start, "Start", {0.5f, 1}, 0.8f, 22, Start},
        {SoundCue::PhaseCleared, "PhaseCleared", {0.45f, 1}, 1.0f, 23, PhaseCleared},
        {SoundCue::WinFanfare, "WinFanfare", {0.55f, 1}, 2.2f, 24, WinFanfare},
        {SoundCue::FailureSting, "FailureSting", {0.5f, 1}, 1.7f, 25, FailureSting},
        {SoundCue::CoinCount, "CoinCount", {0.22f, 4, 0.02f}, 0.1f, 26, CoinCount},
    };
    for (const Recipe& recipe : recipes) {
        Define(service, recipe);
    }

    // The music does not fit the table: Define always makes a clip that does not loop and sets no
    // bus. Settings not named here keep the defaults of SoundDefinition.
    SoundDefinition music;
    music.name = "LevelMusic";
    music.settings.gain = 0.3f;
    music.settings.bus = AudioBus::Music;
    music.synthesize = SynthesizeLevelMusic;
    service.Define(SoundIdOf(SoundCue::LevelMusic), std::move(music));
}

} // namespace crowdrig

#include "content/audio/GameSoundBank.h"

#include "content/audio/ClipSynth.h"
#include "content/audio/LevelMusic.h"
#include "content/audio/SynthNotes.h"
#include "engine/audio/AudioService.h"
#include "game/audio/SoundCue.h"

#include <functional>

namespace crowdrig {

namespace {

constexpr float PEAK = 0.9f;

struct Mix {
    float gain;
    int maxVoices = 2;
    float minInterval = 0;
    float pitchVariance = 0;
    float gainVariance = 0;
    float panSpread = 0;
};

void Define(AudioService& service, SoundCue cue, const char* name, const Mix& mix,
            std::function<SoundClip()> synthesize) {
    SoundDefinition definition;
    definition.name = name;
    definition.settings.gain = mix.gain;
    definition.settings.maxVoices = mix.maxVoices;
    definition.settings.minInterval = mix.minInterval;
    definition.settings.pitchVariance = mix.pitchVariance;
    definition.settings.gainVariance = mix.gainVariance;
    definition.settings.panSpread = mix.panSpread;
    definition.synthesize = std::move(synthesize);
    service.Define(SoundIdOf(cue), std::move(definition));
}

SoundClip Finish(ClipSynth& synth) {
    synth.Normalize(PEAK);
    return synth.Take();
}

// A soft, round "pomp": a falling sine with a small puff of air.
SoundClip CannonShot() {
    ClipSynth s(0.16f, false, 11);
    s.AddTone({.held = 0.05f, .from = 260, .to = 110, .envelope = {0.002f, 0.04f, 0, 0.06f}});
    s.AddTone({.held = 0.03f,
               .from = 520,
               .to = 240,
               .waveform = Waveform::Triangle,
               .envelope = Strike(0.02f, 0.03f),
               .gain = 0.3f});
    s.AddNoise({.held = 0.02f, .envelope = Strike(0.015f, 0.03f), .gain = 0.35f, .filter = LowPass(1800)});
    return Finish(s);
}

// A light pat: a click of bright noise over a tiny blip.
SoundClip MemberStrike() {
    ClipSynth s(0.07f, false, 12);
    s.AddNoise({.held = 0.015f, .envelope = Strike(0.012f, 0.02f), .filter = BandPass(2400, 1.2f)});
    s.AddTone({.held = 0.02f, .from = 1100, .to = 800, .envelope = Strike(0.015f, 0.02f), .gain = 0.5f});
    return Finish(s);
}

// A rubbery bonk.
SoundClip EnemyHit() {
    ClipSynth s(0.14f, false, 13);
    s.AddTone({.held = 0.05f,
               .from = 420,
               .to = 200,
               .waveform = Waveform::Triangle,
               .envelope = Strike(0.035f, 0.05f),
               .filter = LowPass(2500)});
    s.AddNoise({.held = 0.02f, .envelope = Strike(0.02f, 0.03f), .gain = 0.4f, .filter = LowPass(3000)});
    return Finish(s);
}

// A cartoon pop that rises, as a bubble bursting.
SoundClip EnemyDeath() {
    ClipSynth s(0.2f, false, 14);
    s.AddTone({.held = 0.07f, .from = 350, .to = 900, .envelope = {0.003f, 0.06f, 0, 0.06f}});
    s.AddTone({.held = 0.07f, .from = 700, .to = 1800, .envelope = {0.003f, 0.05f, 0, 0.05f}, .gain = 0.25f});
    s.AddNoise({.held = 0.02f, .envelope = Strike(0.02f, 0.03f), .gain = 0.2f, .filter = LowPass(4000)});
    return Finish(s);
}

// A crunch with a thump under it and two chips flying.
SoundClip WallCrack() {
    ClipSynth s(0.2f, false, 15);
    s.AddNoise({.held = 0.04f, .envelope = Strike(0.04f, 0.06f), .filter = LowPass(2200, 0.9f)});
    s.AddTone({.held = 0.04f, .from = 180, .to = 120, .envelope = Strike(0.05f, 0.05f), .gain = 0.6f});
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
    return Finish(s);
}

// A crash that settles: falling noise, a low boom and debris.
SoundClip WallBreak() {
    ClipSynth s(0.9f, false, 16);
    s.AddNoise({.held = 0.3f,
                .envelope = {0.002f, 0.25f, 0, 0.3f},
                .filter = LowPass(5000),
                .sweepFrom = 5000,
                .sweepTo = 400});
    s.AddTone({.held = 0.15f, .from = 110, .to = 55, .envelope = Strike(0.12f, 0.15f), .gain = 0.9f});
    const float debris[] = {0.06f, 0.13f, 0.19f, 0.28f, 0.37f, 0.5f};
    const float pitches[] = {3200, 2400, 3800, 2000, 2900, 2500};
    for (int i = 0; i < 6; ++i) {
        s.AddNoise({.start = debris[i],
                    .held = 0.01f,
                    .envelope = Strike(0.008f, 0.015f),
                    .gain = 0.3f - 0.03f * static_cast<float>(i),
                    .filter = BandPass(pitches[i], 2.5f)});
    }
    return Finish(s);
}

// The classic two-note pick-up "bling".
SoundClip CoinPick() {
    ClipSynth s(0.4f, false, 17);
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
    return Finish(s);
}

// A soft bloop upward: the part leaves its slot.
SoundClip PartPickUp() {
    ClipSynth s(0.16f, false, 18);
    s.AddTone({.held = 0.08f, .from = 320, .to = 640, .envelope = {0.004f, 0.06f, 0, 0.05f}});
    s.AddTone({.held = 0.08f,
               .from = 640,
               .to = 1280,
               .waveform = Waveform::Triangle,
               .envelope = {0.004f, 0.04f, 0, 0.04f},
               .gain = 0.2f});
    return Finish(s);
}

// A wooden tok-clack: the part locks onto its cell.
SoundClip PartSnap() {
    ClipSynth s(0.2f, false, 19);
    s.AddTone({.held = 0.015f, .from = 900, .to = 700, .envelope = Strike(0.02f, 0.03f)});
    s.AddTone({.held = 0.04f, .from = 200, .to = 150, .envelope = Strike(0.04f, 0.05f), .gain = 0.5f});
    s.AddTone({.start = 0.045f,
               .held = 0.02f,
               .from = 1350,
               .waveform = Waveform::Triangle,
               .envelope = Strike(0.03f, 0.06f),
               .gain = 0.7f,
               .filter = LowPass(4000)});
    s.AddNoise(
        {.held = 0.006f, .envelope = Strike(0.005f, 0.01f), .gain = 0.3f, .filter = BandPass(3000, 1.5f)});
    return Finish(s);
}

// Two soft notes stepping down: "nope".
SoundClip RefusedDrop() {
    ClipSynth s(0.4f, false, 20);
    s.AddTone({.held = 0.08f,
               .from = NoteHz(64),
               .waveform = Waveform::Triangle,
               .envelope = {0.005f, 0.1f, 0.5f, 0.05f},
               .filter = LowPass(1500)});
    s.AddTone({.start = 0.11f,
               .held = 0.14f,
               .from = NoteHz(60),
               .to = NoteHz(59),
               .waveform = Waveform::Triangle,
               .envelope = {0.005f, 0.12f, 0.5f, 0.08f},
               .filter = LowPass(1500)});
    return Finish(s);
}

// A short tock.
SoundClip ButtonPress() {
    ClipSynth s(0.08f, false, 21);
    s.AddTone({.held = 0.02f,
               .from = 1500,
               .to = 1000,
               .envelope = Strike(0.02f, 0.03f),
               .partialRatio = 2,
               .partialLevel = 0.15f});
    return Finish(s);
}

// A quick rising arpeggio with a whoosh: off we go.
SoundClip Start() {
    ClipSynth s(0.8f, false, 22);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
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
    return Finish(s);
}

// A bright bell arpeggio: the area is clear.
SoundClip PhaseCleared() {
    ClipSynth s(1.0f, false, 23);
    const int notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) {
        s.AddTone({.start = 0.08f * static_cast<float>(i),
                   .held = 0.4f,
                   .from = NoteHz(notes[i]),
                   .envelope = {0.002f, 0.35f, 0, 0.2f},
                   .gain = 1.0f - 0.1f * static_cast<float>(i),
                   .partialRatio = 2.76f,
                   .partialLevel = 0.25f});
    }
    return Finish(s);
}

// Ta-ta-ta-taaa: four rising brass notes and a held major chord with sparkle.
SoundClip WinFanfare() {
    ClipSynth s(2.2f, false, 24);
    const int run[] = {67, 72, 76, 79};
    const Envelope brass{0.012f, 0.3f, 0.7f, 0.12f};
    for (int i = 0; i < 4; ++i) {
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
    return Finish(s);
}

// Wah, wah, wah, waaah: a soft, comic fall.
SoundClip FailureSting() {
    ClipSynth s(1.7f, false, 25);
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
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
    return Finish(s);
}

// One coin landing in the counter: a tiny high tick, pitched up coin by coin.
SoundClip CoinCount() {
    ClipSynth s(0.1f, false, 26);
    s.AddTone({.held = 0.015f,
               .from = NoteHz(88),
               .envelope = Strike(0.03f, 0.04f),
               .partialRatio = 3,
               .partialLevel = 0.15f});
    return Finish(s);
}

} // namespace

void DefineGameSounds(AudioService& service) {
    // Levels are set against each other: the busiest cues (shots, strikes) are the quietest and
    // most spread, the rare moments (fanfare, break) the loudest.
    Define(service, SoundCue::CannonShot, "CannonShot", {0.3f, 4, 0.04f, 0.07f, 0.1f, 0.35f}, CannonShot);
    Define(service, SoundCue::MemberStrike, "MemberStrike", {0.15f, 3, 0.05f, 0.15f, 0.2f, 0.6f},
           MemberStrike);
    Define(service, SoundCue::EnemyHit, "EnemyHit", {0.22f, 3, 0.045f, 0.12f, 0.15f, 0.5f}, EnemyHit);
    Define(service, SoundCue::EnemyDeath, "EnemyDeath", {0.3f, 4, 0.06f, 0.1f, 0.1f, 0.5f}, EnemyDeath);
    Define(service, SoundCue::WallCrack, "WallCrack", {0.32f, 2, 0.07f, 0.1f, 0.1f, 0.2f}, WallCrack);
    Define(service, SoundCue::WallBreak, "WallBreak", {0.5f, 2, 0.1f, 0.05f, 0, 0.1f}, WallBreak);
    Define(service, SoundCue::CoinPick, "CoinPick", {0.32f, 3, 0.05f, 0.02f, 0, 0.2f}, CoinPick);
    Define(service, SoundCue::PartPickUp, "PartPickUp", {0.4f, 2, 0, 0.03f}, PartPickUp);
    Define(service, SoundCue::PartSnap, "PartSnap", {0.5f, 2, 0, 0.03f}, PartSnap);
    Define(service, SoundCue::RefusedDrop, "RefusedDrop", {0.38f, 1, 0.1f}, RefusedDrop);
    Define(service, SoundCue::ButtonPress, "ButtonPress", {0.35f, 2, 0.03f}, ButtonPress);
    Define(service, SoundCue::Start, "Start", {0.5f, 1}, Start);
    Define(service, SoundCue::PhaseCleared, "PhaseCleared", {0.45f, 1}, PhaseCleared);
    Define(service, SoundCue::WinFanfare, "WinFanfare", {0.55f, 1}, WinFanfare);
    Define(service, SoundCue::FailureSting, "FailureSting", {0.5f, 1}, FailureSting);
    Define(service, SoundCue::CoinCount, "CoinCount", {0.22f, 4, 0.02f}, CoinCount);

    SoundDefinition music;
    music.name = "LevelMusic";
    music.settings.gain = 0.3f;
    music.settings.bus = AudioBus::Music;
    music.synthesize = SynthesizeLevelMusic;
    service.Define(SoundIdOf(SoundCue::LevelMusic), std::move(music));
}

} // namespace crowdrig

#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace crowdrig {
namespace {

constexpr SoundId TONE{1};
constexpr SoundId MUSIC{2};
constexpr int FRAME = 800; // 1/60 s at 48 kHz
constexpr int DELAY = Limiter::LOOKAHEAD - 1;

SoundClip Constant(float value, int frames, bool loop = false) {
    SoundClip clip;
    clip.samples.assign(static_cast<size_t>(frames), value);
    clip.loop = loop;
    return clip;
}

SoundClip Sine(float amplitude, float frequency, int frames, bool loop = false) {
    SoundClip clip;
    clip.loop = loop;
    for (int i = 0; i < frames; ++i) {
        clip.samples.push_back(amplitude *
                               std::sin(6.2831853f * frequency * static_cast<float>(i) / 48000.0f));
    }
    return clip;
}

/// Renders `frames` and returns them (interleaved stereo).
std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
    mixer.Render(out.data(), frames);
    return out;
}

float LargestStep(const std::vector<float>& samples) {
    float largest = 0;
    for (size_t i = 2; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 2]));
    }
    return largest;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

TEST(MixerTest, AVoiceCarriesItsGainPitchAndPan) {
    struct Case {
        const char* intent;
        VoiceParams params;
        float left;    // level of the held part, left
        float right;   // and right
        int endsAfter; // frames until the voice has finished
    };
    const Case cases[] = {
        {"unity in the centre", {1, 1, 0}, 0.4f, 0.4f, 4800},
        {"half gain", {0.5f, 1, 0}, 0.2f, 0.2f, 4800},
        {"an octave up plays in half the time", {1, 2, 0}, 0.4f, 0.4f, 2400},
        {"hard left silences the right", {1, 1, -1}, 0.4f, 0.0f, 4800},
        {"half right keeps the right, halves the left", {1, 1, 0.5f}, 0.2f, 0.4f, 4800},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.Define(TONE, SoundSettings{}, Constant(0.4f, 4800));
        ASSERT_TRUE(mixer.Play(TONE, c.params)) << c.intent;
        const std::vector<float> out = Render(mixer, 9600);
        const int middle = DELAY + c.endsAfter / 2;
        EXPECT_NEAR(out[2 * middle], c.left, 1e-5f) << c.intent;
        EXPECT_NEAR(out[2 * middle + 1], c.right, 1e-5f) << c.intent;
        EXPECT_EQ(out[2 * (DELAY + c.endsAfter + 1)], 0.0f) << c.intent;
        EXPECT_EQ(mixer.ActiveVoices(), 0) << c.intent;
    }
}

TEST(MixerTest, StartsEndsAndStolenVoicesFadeInsteadOfClicking) {
    // A clip that is loud from its first sample to its last, the worst case for a click.
    Mixer mixer;
    SoundSettings settings;
    settings.maxVoices = 1;
    mixer.Define(TONE, settings, Constant(0.5f, 2000));
    std::vector<float> all;
    for (int frame = 0; frame < 12; ++frame) {
        if (frame % 2 == 0) {
            mixer.Play(TONE, {}); // every other frame takes the place of the one before
        }
        const std::vector<float> out = Render(mixer, FRAME);
        all.insert(all.end(), out.begin(), out.end());
    }
    EXPECT_GT(Peak(all), 0.45f);
    // The start fade is 2 ms: no step larger than a 2 ms ramp of the clip's level.
    EXPECT_LE(LargestStep(all), 0.5f / (Mixer::START_FADE * 48000) * 1.01f);
}

TEST(MixerTest, AVoiceLimitKeepsTheNewestAndAMinimumIntervalKeepsARhythm) {
    Mixer mixer;
    SoundSettings settings;
    settings.maxVoices = 3;
    settings.minInterval = 0.05f;
    mixer.Define(TONE, settings, Sine(0.3f, 300, 48000));
    int started = 0;
    int mostSounding = 0;
    // One shot asked every frame for a second, at the game's own frame step.
    for (int frame = 0; frame < 60; ++frame) {
        started += mixer.Play(TONE, {}) ? 1 : 0;
        Render(mixer, FRAME);
        mostSounding = std::max(mostSounding, mixer.ActiveVoices(TONE));
    }
    EXPECT_EQ(started, 20) << "one start every 0.05 s";
    EXPECT_EQ(mostSounding, 3);
    // At a coarse step the limit holds too.
    Mixer coarse;
    coarse.Define(TONE, settings, Sine(0.3f, 300, 48000));
    for (int frame = 0; frame < 10; ++frame) {
        for (int shot = 0; shot < 5; ++shot) {
            coarse.Play(TONE, {});
        }
        Render(coarse, 4800);
        EXPECT_LE(coarse.ActiveVoices(TONE), 3);
    }
}

TEST(MixerTest, MutingSilencesFromTheNextFrameAndUnmutingResumesTheMusic) {
    Mixer mixer;
    SoundSettings music;
    music.bus = AudioBus::Music;
    mixer.Define(MUSIC, music, Sine(0.3f, 220, 48000, true));
    mixer.Define(TONE, SoundSettings{}, Sine(0.3f, 660, 48000));
    mixer.StartMusic(MUSIC, 0.01f);
    mixer.Play(TONE, {});
    EXPECT_GT(Peak(Render(mixer, FRAME)), 0.2f);

    mixer.SetMuted(true);
    const std::vector<float> fading = Render(mixer, FRAME);
    // The fade is shorter than a frame: the frame after the switch ends in silence...
    EXPECT_EQ(Peak(std::vector<float>(fading.end() - 2 * 300, fading.end())), 0.0f);
    EXPECT_LE(LargestStep(fading), 0.1f) << "a fade, not a cut";
    // ...and nothing sounds, nor starts, while muted.
    EXPECT_FALSE(mixer.Play(TONE, {}));
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(Peak(Render(mixer, FRAME)), 0.0f);
    }
    mixer.SetMuted(false);
    Render(mixer, FRAME);
    EXPECT_TRUE(mixer.MusicPlaying());
    EXPECT_GT(Peak(Render(mixer, FRAME)), 0.2f);
}

TEST(MixerTest, ManyLoudVoicesNeverClip) {
    Mixer mixer;
    SoundSettings settings;
    settings.maxVoices = 40;
    mixer.Define(TONE, settings, Sine(0.9f, 110, 24000));
    for (int voice = 0; voice < 40; ++voice) {
        mixer.Play(TONE, {});
    }
    EXPECT_LE(Peak(Render(mixer, 24000)), Limiter::DEFAULT_CEILING + 1e-6f);
}

} // namespace
} // namespace crowdrig

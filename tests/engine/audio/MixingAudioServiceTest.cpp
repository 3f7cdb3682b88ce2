/*
 * Runs a MixingAudioService into in-memory outputs and judges it by the samples they receive. The
 * fixture hands the service two capturing sinks and defines a short effect and looping music. A
 * test then starts sounds or flips a switch, moves game time on with Advance, and checks how many
 * frames arrived or how loud the newest ones are. RecentPeak looks back from the end of the
 * recording, so a change shows there only after a further Advance.
 */
#include "engine/audio/MixingAudioService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace crowdrig {
namespace {

constexpr SoundId BEEP{3};
constexpr SoundId LOOP{4};

/// An output that keeps every sample it is handed.
class CaptureSink final : public AudioSink {
public:
    // Keeps a reference, not a copy: the service takes over the sink, while the test goes on
    // reading the vector.
    explicit CaptureSink(std::vector<float>& into) : _into(into) {}
    void Write(const float* interleaved, int frames) override {
        _into.insert(_into.end(), interleaved, interleaved + 2 * frames);
    }

private:
    std::vector<float>& _into;
};

SoundDefinition Tone(const char* name, float frequency, int frames, bool loop, AudioBus bus) {
    SoundDefinition definition;
    definition.name = name;
    definition.settings.bus = bus;
    // Captures by value, because the function outlives this call and its parameters.
    definition.synthesize = [frequency, frames, loop] {
        SoundClip clip;
        clip.loop = loop;
        for (int i = 0; i < frames; ++i) {
            // One mono sample per frame. The loop's 48000 samples hold 220 whole waves, so its end
            // joins its start without a step.
            clip.samples.push_back(0.4f *
                                   std::sin(6.2831853f * frequency * static_cast<float>(i) / 48000.0f));
        }
        return clip;
    };
    return definition;
}

struct ServiceFixture {
    // Both vectors stand before the service, so they are destroyed after it and the sinks never
    // refer to a dead vector.
    std::vector<float> device;
    std::vector<float> recording;
    std::unique_ptr<MixingAudioService> service;

    ServiceFixture() {
        std::vector<std::unique_ptr<AudioSink>> outputs;
        outputs.push_back(std::make_unique<CaptureSink>(device));
        outputs.push_back(std::make_unique<CaptureSink>(recording));
        service = std::make_unique<MixingAudioService>(std::move(outputs));
        service->Define(BEEP, Tone("beep", 880, 4800, false, AudioBus::Effects));
        service->Define(LOOP, Tone("loop", 220, 48000, true, AudioBus::Music));
    }
    /// Peak of the last `seconds` mixed.
    float RecentPeak(float seconds) const {
        // Clamped to what exists, so an empty recording peaks at 0. Doubling after the cast keeps
        // the count even, which starts the window on a left sample.
        const auto count = std::min(recording.size(), static_cast<size_t>(seconds * 48000) * 2);
        float peak = 0;
        for (size_t i = recording.size() - count; i < recording.size(); ++i) {
            peak = std::max(peak, std::abs(recording[i]));
        }
        return peak;
    }
};

TEST(MixingAudioServiceTest, MixesExactlyTheGameTimeThatPassedForEveryOutput) {
    struct Case {
        const char* intent;
        float step;
        int frames;
        size_t expectedFrames;
    };
    // Every case adds up to 2 s, or 96000 frames. A step of 1/144 s is 333.33 frames; dropping the
    // third each time would end 96 frames short.
    const Case cases[] = {
        {"the game's own frame step", 1.0f / 60, 120, 96000},
        {"a coarse step", 0.1f, 20, 96000},
        {"an uneven step carries the fraction", 1.0f / 144, 288, 96000},
    };
    for (const Case& c : cases) {
        ServiceFixture f;
        f.service->StartMusic(LOOP, 0.1f);
        for (int frame = 0; frame < c.frames; ++frame) {
            if (frame % 10 == 0) {
                f.service->Play(BEEP, {});
            }
            f.service->Advance(c.step);
        }
        EXPECT_NEAR(static_cast<double>(f.recording.size() / 2), static_cast<double>(c.expectedFrames), 1.0)
            << c.intent;
        EXPECT_EQ(f.device, f.recording) << c.intent << ": the device and the file hear the same";
    }
}

TEST(MixingAudioServiceTest, TheSwitchSilencesAtOnceAndBringsTheMusicBack) {
    ServiceFixture f;
    f.service->StartMusic(LOOP, 0.01f);
    f.service->Play(BEEP, {});
    for (int frame = 0; frame < 10; ++frame) {
        f.service->Advance(1.0f / 60);
    }
    ASSERT_GT(f.RecentPeak(0.1f), 0.3f);

    f.service->SetEnabled(false);
    f.service->Advance(1.0f / 60);
    // The step mixes 800 frames and the window covers the last 240, leaving the first 560 for a
    // fade.
    EXPECT_EQ(f.RecentPeak(0.005f), 0.0f) << "silent within the first frame after the switch";
    f.service->Play(BEEP, {});
    for (int frame = 0; frame < 30; ++frame) {
        f.service->Advance(1.0f / 60);
    }
    EXPECT_EQ(f.RecentPeak(0.5f), 0.0f) << "nothing starts while switched off";

    f.service->SetEnabled(true);
    for (int frame = 0; frame < 5; ++frame) {
        f.service->Advance(1.0f / 60);
    }
    EXPECT_GT(f.RecentPeak(0.05f), 0.2f) << "the music is back";
    EXPECT_FALSE(f.service->GetMixer().ActiveVoices(BEEP) > 0) << "the effects that were sounding are gone";
}

TEST(MixingAudioServiceTest, APauseHoldsTheSoundAndKeepsTheClock) {
    ServiceFixture f;
    f.service->StartMusic(LOOP, 0.01f);
    f.service->Advance(0.1f);
    f.service->SetPaused(true);
    f.service->Advance(0.1f);
    f.service->Advance(0.5f);
    // Covers just the second paused step, so the step right after the pause is not judged for
    // silence.
    EXPECT_EQ(f.RecentPeak(0.5f), 0.0f);
    // 0.1 s playing plus 0.6 s paused is 33600 frames: paused time is still written, as silence.
    EXPECT_NEAR(static_cast<double>(f.recording.size() / 2), 0.7 * 48000, 1.0)
        << "the file stays in game time";
    f.service->SetPaused(false);
    f.service->Advance(0.1f);
    EXPECT_GT(f.RecentPeak(0.05f), 0.2f);
}

} // namespace
} // namespace crowdrig

/*
 * Times the audio service mixing one frame and counts the allocations made while it does so.
 * Synthesized sine tones serve as the sounds, and the only output throws the samples away. The
 * effect voices are started before timing, so the measured frames carry the full load from the
 * first one on.
 */
#include "engine/audio/MixingAudioService.h"
#include "engine/measure/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace crowdrig {
namespace {

constexpr SoundId SHOT{1};
constexpr SoundId MUSIC{2};

/// An output that keeps nothing: the cost measured is the mixing alone.
class DiscardSink final : public AudioSink {
public:
    void Write(const float* interleaved, int frames) override {
        benchmark::DoNotOptimize(interleaved[frames]);
    }
};

SoundDefinition Tone(float frequency, float seconds, bool loop, int maxVoices) {
    SoundDefinition definition;
    definition.settings.maxVoices = maxVoices;
    definition.settings.pitchVariance = 0.07f;
    definition.settings.panSpread = 0.4f;
    definition.settings.bus = loop ? AudioBus::Music : AudioBus::Effects;
    // Captures by value, because the definition carries this function out of Tone, where the
    // parameters no longer exist.
    definition.synthesize = [frequency, seconds, loop] {
        SoundClip clip;
        clip.loop = loop;
        // At 48,000 samples a second, the 2 s shot has 96,000 samples and the 4 s music 192,000.
        const auto frames = static_cast<int>(seconds * 48000);
        for (int i = 0; i < frames; ++i) {
            clip.samples.push_back(0.5f *
                                   std::sin(6.2831853f * frequency * static_cast<float>(i) / 48000.0f));
        }
        return clip;
    };
    return definition;
}

/// One 1/60 s frame of the mix with the music and `range(0)` effect voices sounding, a new shot
/// each frame (the oldest giving way), as in a busy battle.
void BM_MixOneFrame(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<AudioSink>> outputs;
    outputs.push_back(std::make_unique<DiscardSink>());
    MixingAudioService service(std::move(outputs));
    service.Define(SHOT, Tone(300, 2.0f, false, voices));
    service.Define(MUSIC, Tone(110, 4.0f, true, 1));
    service.StartMusic(MUSIC, 0.1f);
    // Starts the shots one frame apart, so they sound at staggered positions. Even 40 of them take
    // only about 0.67 s, well inside the 2 s tone, so none runs out before timing begins.
    for (int i = 0; i < voices; ++i) {
        service.Play(SHOT, {});
        service.Advance(1.0f / 60);
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        service.Play(SHOT, {});
        // Read after Play, so allocations made by starting the shot are not counted, though its
        // time is measured.
        const uint64_t before = AllocationCount();
        service.Advance(1.0f / 60);
        allocations += AllocationCount() - before;
    }
    state.counters["voices"] = static_cast<double>(service.GetMixer().ActiveVoices());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixOneFrame)->Arg(4)->Arg(16)->Arg(40);

} // namespace
} // namespace crowdrig
BENCHMARK_MAIN();

// The tween update at battle scale: 10,000 running tweens.
#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace crowdrig {
namespace {

// Times the tween system under four kinds of endless load and counts heap blocks for short tweens
// that finish. The four looping benchmarks hand RunSecond a callable that starts one tween, or one
// sequence, per object; RunSecond owns the world, starts 10,000 of them, ticks once and then times
// whole seconds of updates. The last benchmark keeps its own world, because its tweens must end
// within each iteration. AllocationCount is a running total, so each figure is a difference
// between two readings.
constexpr int TWEENS = 10'000;
constexpr int FRAMES_PER_SECOND = 60;

/// Each run: one second of game time at 60 frames, every tween running and looping throughout.
template <class MakeTween> void RunSecond(benchmark::State& state, MakeTween make) {
    World world;
    TweenSystem& tweens = WorldBuilder(world).Tweens();
    std::vector<Transform*> transforms;
    for (int i = 0; i < TWEENS; ++i) {
        transforms.push_back(&world.CreateObject("o").GetTransform());
        make(tweens, *transforms.back(), i);
    }
    world.Tick(); // first steps taken: start values read
    uint64_t allocations = 0;
    uint64_t updates = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        for (int f = 0; f < FRAMES_PER_SECOND; ++f) {
            // The tween system is driven directly, not through World::Tick, so the time holds no
            // other system's work.
            tweens.UpdateTweens(world, Time::HEADLESS_FRAME);
        }
        allocations += AllocationCount() - before;
        updates += static_cast<uint64_t>(TWEENS) * FRAMES_PER_SECOND;
    }
    // Rate turned over gives elapsed seconds per update. One iteration adds 10,000 * 60 = 600,000
    // updates, so 6 ms of CPU time for it comes out as 10 ns each.
    state.counters["ns_per_tween_update"] = benchmark::Counter(
        static_cast<double>(updates), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_update"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * FRAMES_PER_SECOND);
    state.counters["running"] = static_cast<double>(tweens.RunningCount());
}

void BM_MoveTweens(benchmark::State& state) {
    RunSecond(state, [](TweenSystem& tweens, Transform& t, int i) {
        tweens.Move(t, Vec3(static_cast<float>(i % 100), 1, 5), 0.5f).SetLoops(-1, LoopType::Yoyo);
    });
}
BENCHMARK(BM_MoveTweens)->Unit(benchmark::kMillisecond);

void BM_FloatPropertyTweensWithStepCallback(benchmark::State& state) {
    // Static storage lets the step callback capture nothing, and the vector is never resized, so
    // the element pointers held by the getters and setters stay valid. Both keep their contents
    // when the library calls this function again.
    static std::vector<float> values(TWEENS);
    static int steps = 0;
    RunSecond(state, [](TweenSystem& tweens, Transform&, int i) {
        float* value = &values[static_cast<size_t>(i)];
        tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.7f)
            .SetEase(Ease::OutQuart)
            .SetLoops(-1, LoopType::Restart)
            .OnUpdate([] { ++steps; });
    });
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_FloatPropertyTweensWithStepCallback)->Unit(benchmark::kMillisecond);

void BM_ScalePulseSequences(benchmark::State& state) {
    // A cycle lasts 0.3 + 0.4 + 0.4 + 0.5 = 1.6 s, so successive iterations time different parts
    // of it. RunSecond counts a whole sequence as one tween, so the time per update covers its
    // three inner tweens together.
    RunSecond(state, [](TweenSystem& tweens, Transform& t, int) {
        tweens.Sequence()
            .Append(tweens.Scale(t, 1.05f, 0.3f).SetEase(Ease::InOutQuad))
            .Append(tweens.Scale(t, 0.9f, 0.4f).SetEase(Ease::InOutQuad))
            .Append(tweens.Scale(t, 1.0f, 0.4f).SetEase(Ease::InOutQuad))
            .AppendInterval(0.5f)
            .SetLoops(-1);
    });
}
BENCHMARK(BM_ScalePulseSequences)->Unit(benchmark::kMillisecond);

void BM_PathTweensWithLookAhead(benchmark::State& state) {
    RunSecond(state, [](TweenSystem& tweens, Transform& t, int i) {
        const float x = static_cast<float>(i % 50);
        tweens.Path(t, {{x, 0, 10}, {x + 10, 0, 10}, {x + 10, 2, 20}}, 2.5f, {.lookAhead = 0.1f})
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    });
}
BENCHMARK(BM_PathTweensWithLookAhead)->Unit(benchmark::kMillisecond);

// Making and finishing short tweens, as crowd deaths do: allocations per tween once the pool is warm.
void BM_CreateShortTweenAllocations(benchmark::State& state) {
    World world;
    TweenSystem& tweens = WorldBuilder(world).Tweens();
    Transform& t = world.CreateObject("o").GetTransform();
    for (int i = 0; i < 1'000; ++i) {
        // Ten times the tweens of one timed iteration, so the pool has already grown past what the
        // loop needs.
        tweens.Scale(t, 1.35f, 0.15f).OnComplete([&t] { t.SetLocalScale(Vec3(1)); });
    }
    world.TickSeconds(0.2f);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        for (int i = 0; i < 100; ++i) {
            tweens.Scale(t, 1.35f, 0.15f).OnComplete([&t] { t.SetLocalScale(Vec3(1)); });
        }
        // The 0.2 s step outlasts the 0.15 s tweens, so each hundred completes before the next is
        // made and the number alive does not build up.
        world.Tick(0.2f);
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_tween"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * 100);
}
BENCHMARK(BM_CreateShortTweenAllocations)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace crowdrig

BENCHMARK_MAIN();

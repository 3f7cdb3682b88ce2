// The frame loop and timed routines at battle scale.
#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace crowdrig {
namespace {

class Spinner final : public Component {
public:
    void OnFrame() override {
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + Vec3(0, 0, 0.01f));
    }
};

class Host final : public Component {};

// One tick of 10,000 objects that each carry one frame-hook component.
void BM_TickTenThousandObjects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10'000; ++i) {
        world.CreateObject("o").AddComponent<Spinner>();
    }
    world.Tick();
    for (auto _ : state) {
        world.Tick();
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10'000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickTenThousandObjects)->Unit(benchmark::kMicrosecond);

Routine EveryFrame() {
    for (;;) {
        co_await NextFrame{};
    }
}

// Resuming 10,000 routines that are all due this frame.
void BM_ResumeTenThousandDueRoutines(benchmark::State& state) {
    World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
    for (int i = 0; i < 10'000; ++i) {
        host.StartRoutine(EveryFrame());
    }
    world.Tick();
    for (auto _ : state) {
        world.Tick();
    }
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10'000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeTenThousandDueRoutines)->Unit(benchmark::kMicrosecond);

Routine SleepLong() {
    co_await Seconds{1e9f};
}

// A tick while N routines sleep: the cost should not follow N.
void BM_TickWithSleepingRoutines(benchmark::State& state) {
    World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
    for (int64_t i = 0; i < state.range(0); ++i) {
        host.StartRoutine(SleepLong());
    }
    for (int i = 0; i < 100; ++i) {
        world.CreateObject("o").AddComponent<Spinner>();
    }
    world.Tick();
    for (auto _ : state) {
        world.Tick();
    }
}
BENCHMARK(BM_TickWithSleepingRoutines)->Arg(100)->Arg(10'000)->Unit(benchmark::kNanosecond);

// Starting a short routine, as a strike does: heap allocations per start once the pools are warm.
void BM_StartRoutineAllocations(benchmark::State& state) {
    World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
    int hits = 0;
    for (int i = 0; i < 1000; ++i) { // warm the frame pool and the scheduler's arrays
        host.ExecWithDelay(0.1f, [&hits] { ++hits; });
    }
    world.TickSeconds(0.2f);
    uint64_t starts = 0;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            host.ExecWithDelay(0.1f, [&hits] { ++hits; });
        }
        starts += 100;
        world.TickSeconds(0.12f);
    }
    const uint64_t allocations = AllocationCount() - before;
    state.counters["allocs_per_start"] = static_cast<double>(allocations) / static_cast<double>(starts);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_StartRoutineAllocations)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace crowdrig

BENCHMARK_MAIN();

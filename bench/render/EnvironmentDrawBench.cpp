// What each biome's environment set costs: drawing it alone in front of the build camera on the
// null backend (nothing is culled, so every prop is drawn whatever the view), and building it,
// which every main-scene load does for all sets. Compare the biomes side by side; the
// instructions of the presents alone:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PresentFrames*' bench_environment_draw
#include "content/scenes/CanyonEnvironment.h"
#include "content/scenes/EnvironmentBuilder.h"
#include "content/scenes/MeadowEnvironment.h"
#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/settings/Biome.h"

#include <benchmark/benchmark.h>

namespace crowdrig {
namespace {

__attribute__((noinline)) void PresentFrames(RenderSystem& render, World& world, int frames) {
    for (int f = 0; f < frames; ++f) {
        render.Present(world);
    }
}

void BM_EnvironmentPresent(benchmark::State& state) {
    World world;
    RenderSystem& render = WorldBuilder(world).Render(std::make_unique<NullRenderBackend>(Vec2(540, 960)));
    SceneObject& eye = world.CreateObject("Camera");
    eye.AddComponent<Camera>().SetFieldOfView(55);
    eye.GetTransform().SetPosition({0, 17, -15});
    eye.GetTransform().SetLocalEulerAngles({42, 0, 0});
    SceneObject& environments = world.CreateObject("Environments");
    BuildEnvironments(world, environments);
    const auto shown = static_cast<size_t>(state.range(0));
    for (size_t i = 0; i < environments.ChildCount(); ++i) {
        environments.Child(i).SetActive(i == shown);
    }
    world.Tick();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        PresentFrames(render, world, 1);
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_present"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    const FrameStats& stats = render.LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_EnvironmentPresent)
    ->ArgName("biome")
    ->DenseRange(0, BIOME_COUNT - 1)
    ->Unit(benchmark::kMicrosecond);

/// One set built into a fresh world, as a main-scene load does; its renderers and the allocations
/// it takes.
void BM_EnvironmentBuild(benchmark::State& state) {
    using SetBuilder = SceneObject& (*)(World&, SceneObject&);
    const SetBuilder build = state.range(0) == 0 ? BuildMeadowEnvironment : BuildCanyonEnvironment;
    uint64_t allocations = 0;
    size_t renderers = 0;
    for (auto _ : state) {
        World world;
        SceneObject& environments = world.CreateObject("Environments");
        const uint64_t before = AllocationCount();
        SceneObject& set = build(world, environments);
        allocations += AllocationCount() - before;
        renderers = set.GetComponentsInChildren<MeshRenderer>(true).size();
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["renderers"] = static_cast<double>(renderers);
}
BENCHMARK(BM_EnvironmentBuild)->ArgName("biome")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace crowdrig

BENCHMARK_MAIN();

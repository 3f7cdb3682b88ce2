// What each biome's environment set costs the renderer: the set alone in front of the build
// camera, presented to the null backend. Nothing is culled, so every prop is drawn whatever the
// view; compare the biomes side by side. The instructions of the presents alone:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PresentFrames*' bench_environment_draw
#include "content/scenes/EnvironmentBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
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
    for (auto _ : state) {
        PresentFrames(render, world, 1);
    }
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

} // namespace
} // namespace crowdrig

BENCHMARK_MAIN();

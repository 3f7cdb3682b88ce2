// What a battle costs the renderer: the battle benchmark's scene (BattleBenchScene, the one
// bench/crowd and crowdrig --bench-battle run), presented to the null backend. Draw calls must not
// grow with the crowd; the instructions of one Present can be counted alone with
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PresentFrames*'.
// Frames of the ongoing fight are counted the same way through '*TickFrames*'.
#include "content/bench/BattleBenchScene.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace crowdrig {
namespace {

/// The battle benchmark's scene (one big fighter in ten), with its enemies or the crowd alone,
/// after the front lines have met: strikes, deaths, the first corpses.
std::unique_ptr<BattleBenchScene> Battle(int members, bool withEnemies) {
    BattleBenchSettings settings;
    settings.members = members;
    settings.withEnemies = withEnemies;
    settings.closeSeconds = 1.0f;
    std::string error;
    std::unique_ptr<BattleBenchScene> scene =
        BattleBenchScene::Build(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets", settings, error);
    if (scene == nullptr) {
        std::fprintf(stderr, "bench_crowd_draw: %s\n", error.c_str());
        std::exit(1);
    }
    return scene;
}

__attribute__((noinline)) void PresentFrames(RenderSystem& render, World& world, int frames) {
    for (int f = 0; f < frames; ++f) {
        render.Present(world);
    }
}

__attribute__((noinline)) void TickFrames(World& world, int frames) {
    for (int f = 0; f < frames; ++f) {
        world.Tick();
    }
}

/// Whole frames of the fight going on (simulation, animation, posing and the null backend's
/// Present); what skinning costs the CPU shows in
/// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TickFrames*'.
void BM_BattleFrame(benchmark::State& state) {
    const std::unique_ptr<BattleBenchScene> battle = Battle(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        TickFrames(battle->GetWorld(), 1);
    }
    state.counters["draw_calls"] = battle->Render().LastFrameStats().drawCalls;
}
BENCHMARK(BM_BattleFrame)->ArgName("members")->Arg(1000)->Iterations(30)->Unit(benchmark::kMillisecond);

/// One presented frame of the battle; the world does not move, so every frame draws the same.
void BM_BattlePresent(benchmark::State& state) {
    const std::unique_ptr<BattleBenchScene> battle =
        Battle(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        PresentFrames(battle->Render(), battle->GetWorld(), 1);
    }
    const FrameStats& stats = battle->Render().LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["scene_batches"] = stats.batches;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_BattlePresent)
    ->ArgNames({"members", "enemies"})
    ->ArgsProduct({{100, 250, 500, 1000, 2000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace crowdrig

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The battle design point (BattleBenchScene: real crowd members against the battle content's
// crowd enemies, headless, drawn to the null backend; `crowdrig --bench-battle` runs the same
// scene). Each run builds a fresh battle (untimed), lets it close for 0.25 s (or fight on for a
// few seconds, so that many corpses have come to rest), then times one second of frames; the
// figures are per frame.
#include "content/bench/BattleBenchScene.h"
#include "content/crowd/CrowdContent.h"
#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/crowd/CrowdPlayerCore.h"
#include "game/settings/GameSetting.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace crowdrig {

namespace {

constexpr int FRAMES = 60;

/// The timed second, kept out of line so that an instruction count can be taken of it alone
/// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrames*').
__attribute__((noinline)) void TimedFrames(World& world) {
    for (int f = 0; f < FRAMES; ++f) {
        world.Tick();
    }
}

void RunBattle(benchmark::State& state, int members, int bigPerHundred, bool standIns, float closeSeconds) {
    uint64_t allocations = 0;
    double seconds = 0;
    int membersAtEnd = 0;
    int enemiesAtEnd = 0;
    for (auto _ : state) {
        BattleBenchSettings settings;
        settings.members = members;
        settings.bigPerHundred = bigPerHundred;
        settings.standInEnemies = standIns;
        settings.closeSeconds = closeSeconds;
        std::string error;
        std::unique_ptr<BattleBenchScene> battle =
            BattleBenchScene::Build(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets", settings, error);
        if (battle == nullptr) {
            state.SkipWithError(error.c_str());
            return;
        }
        World& world = battle->GetWorld();
        const uint64_t before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        TimedFrames(world);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        allocations += AllocationCount() - before;
        seconds += elapsed.count();
        state.SetIterationTime(elapsed.count() / FRAMES);
        membersAtEnd = battle->LivingMembers();
        enemiesAtEnd = battle->LivingEnemies();
    }
    const double frames = static_cast<double>(state.iterations()) * FRAMES;
    state.counters["members"] = members;
    state.counters["enemies"] = members / 5;
    state.counters["big_pct"] = bigPerHundred;
    state.counters["frame_share_pct"] = 100.0 * (seconds / frames) / (1.0 / 60.0);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["members_left"] = membersAtEnd;
    state.counters["enemies_left"] = enemiesAtEnd;
}

void BM_CrowdBattle(benchmark::State& state) {
    RunBattle(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0,
              0.25f);
}
// Sizes at the design point's mix (one big fighter in ten) against the battle content's enemies;
// the design point with small fighters only, which shows what the big ones' own skinning costs;
// and the design point against stand-in enemies, which shows the crowd's own cost.
BENCHMARK(BM_CrowdBattle)
    ->ArgNames({"members", "big_pct", "stand_ins"})
    ->Args({250, 10, 0})
    ->Args({500, 10, 0})
    ->Args({1000, 10, 0})
    ->Args({2000, 10, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 10, 1})
    ->Args({1000, 0, 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

/// The design point a few seconds into the fight, when the first corpses lie at rest and the
/// fighting goes on among them.
void BM_CrowdBattleLater(benchmark::State& state) {
    RunBattle(state, 1000, 10, false, static_cast<float>(state.range(0)));
}
BENCHMARK(BM_CrowdBattleLater)
    ->ArgName("after_s")
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

/// What a cannon pays per shot: creating one member from its template and its first frame.
void BM_FireMember(benchmark::State& state) {
    const bool big = state.range(0) != 0;
    World world;
    GameWorld::Binding binding(world);
    GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets");
    ApplyCrowdLayerCollisions(WorldBuilder(world).Physics().Layers());
    TweenSystem::Of(world);
    RegisterCrowdTemplates(world);
    BuildCrowdInLaunchScene(world);
    world.Tick();
    const TemplateId id =
        world.Templates().Find(big ? BIG_CROWD_MEMBER_TEMPLATE : SMALL_CROWD_MEMBER_TEMPLATE);
    uint64_t allocations = 0;
    int fired = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        SceneObject& member =
            world.Instantiate(id, Vec3(static_cast<float>(fired % 50), 0, 0), QUAT_IDENTITY);
        member.GetComponent<CrowdPlayerCore>()->StartAction(nullptr);
        allocations += AllocationCount() - before;
        if (++fired % 50 == 0) {
            state.PauseTiming();
            for (SceneObject* root : world.Roots()) {
                if (!root->IsPersistent()) {
                    world.Remove(*root);
                }
            }
            world.Tick();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_member"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FireMember)->ArgName("big")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace crowdrig

int main(int argc, char** argv) {
    using namespace crowdrig;
    {
        World check; // each benchmark's world loads its own; broken settings stop the run here
        GameWorld::Binding binding(check);
        if (!GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets").empty()) {
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// What a battle costs the renderer: the crowd and the battle content's enemies from the real
// templates, fighting in front of a camera, presented to the null backend. Draw calls must not
// grow with the crowd; the instructions of one Present can be counted alone with
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PresentFrames*'.
// Frames of the ongoing fight are counted the same way through '*TickFrames*'.
#include "content/battle/BattleContent.h"
#include "content/crowd/CrowdContent.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/battle/EnemyCore.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/crowd/CrowdPlayerCore.h"
#include "game/settings/GameSetting.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace crowdrig {
namespace {

constexpr float SPACING = 0.8f;

/// Members in a block facing +z, one big fighter in ten, and enemies (one in five members, one
/// boss in fifty) ahead, or none: the crowd alone.
struct Battle {
    std::unique_ptr<World> world = std::make_unique<World>();
    GameWorld::Binding binding{*world};
    RenderSystem* render = nullptr;
    std::vector<Handle<EnemyCore>> enemies; // the members' targets, for as long as they fight

    Battle(int members, bool withEnemies) {
        World& w = *world;
        WorldBuilder build(w);
        ApplyCrowdLayerCollisions(build.Physics().Layers());
        build.Tweens();
        render = &build.Render(std::make_unique<NullRenderBackend>());
        RegisterCrowdTemplates(w);
        RegisterBattleTemplates(w);
        BuildCrowdInLaunchScene(w);
        w.Tick();
        const int columns = static_cast<int>(std::lround(std::sqrt(members / 2.0)));
        const float width = static_cast<float>(columns) * SPACING;
        const int rows = (members + columns - 1) / columns;
        const TemplateId crowdEnemy = w.Templates().Find(CROWD_ENEMY_TEMPLATE);
        const TemplateId boss = w.Templates().Find(BOSS_ENEMY_TEMPLATE);
        for (int i = 0; withEnemies && i < members / 5; ++i) {
            const Vec3 at{static_cast<float>(i % columns) * SPACING - width * 0.5f, 0,
                          static_cast<float>(rows + 1 + i / columns) * SPACING};
            SceneObject& e = w.Instantiate(i % 50 == 0 ? boss : crowdEnemy, at, QuatFromEuler({0, 180, 0}));
            enemies.emplace_back(e.GetComponent<EnemyCore>());
        }
        w.Tick();
        for (const Handle<EnemyCore>& e : enemies) {
            e->StartAction();
        }
        const TemplateId small = w.Templates().Find(SMALL_CROWD_MEMBER_TEMPLATE);
        const TemplateId big = w.Templates().Find(BIG_CROWD_MEMBER_TEMPLATE);
        for (int i = 0; i < members; ++i) {
            const Vec3 at{static_cast<float>(i % columns) * SPACING - width * 0.5f, 0,
                          static_cast<float>(i / columns) * SPACING};
            SceneObject& m = w.Instantiate(i % 10 == 0 ? big : small, at, QUAT_IDENTITY);
            m.GetComponent<CrowdPlayerCore>()->StartAction(&enemies);
        }
        SceneObject& eye = w.CreateObject("Camera");
        eye.AddComponent<Camera>().SetFieldOfView(60);
        eye.GetTransform().SetPosition({0, width * 0.8f + 4, -6});
        eye.GetTransform().LookAt({0, 0, static_cast<float>(rows) * SPACING});
        w.TickSeconds(1.0f); // the front lines meet: strikes, deaths, the first corpses
    }
};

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
    Battle battle(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        TickFrames(*battle.world, 1);
    }
    state.counters["draw_calls"] = battle.render->LastFrameStats().drawCalls;
}
BENCHMARK(BM_BattleFrame)->ArgName("members")->Arg(1000)->Iterations(30)->Unit(benchmark::kMillisecond);

/// One presented frame of the battle; the world does not move, so every frame draws the same.
void BM_BattlePresent(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        PresentFrames(*battle.render, *battle.world, 1);
    }
    const FrameStats& stats = battle.render->LastFrameStats();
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
    using namespace crowdrig;
    if (!GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets").empty()) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

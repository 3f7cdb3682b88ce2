// A battle area at the design point: 200 real enemies running and deciding their attacks while
// 1,000 crowd bodies stream through them, for one second of game time per run.
#include "content/battle/BattleContent.h"
#include "content/crowd/CrowdContent.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/battle/EnemyCore.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerNo.h"
#include "game/core/TagName.h"
#include "game/settings/GameSetting.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace crowdrig {
namespace {

constexpr int ENEMIES = 200;
constexpr int CROWD = 1000;
constexpr int FRAMES_PER_SECOND = 60;

struct Battle {
    World world;
    GameWorld::Binding binding{world};
    std::vector<EnemyCore*> enemies;
    std::vector<Vec3> enemyStarts;
    std::vector<RigidBody*> crowd;

    explicit Battle(bool withCrowd, bool gameLayers = false) {
        GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets");
        auto& physics = WorldBuilder(world).Physics();
        if (gameLayers) {
            ApplyCrowdLayerCollisions(physics.Layers()); // as the game runs: members pass each other
        }
        TweenSystem::Of(world);
        RegisterBattleTemplates(world);
        const TemplateId crowdEnemy = world.Templates().Find(CROWD_ENEMY_TEMPLATE);
        const TemplateId boss = world.Templates().Find(BOSS_ENEMY_TEMPLATE);
        for (int i = 0; i < ENEMIES; ++i) {
            const Vec3 at(static_cast<float>(i % 10) * 1.0f - 4.5f, 0,
                          10.0f + static_cast<float>(i / 10) * 1.0f);
            SceneObject& enemy = world.Instantiate(i % 50 == 0 ? boss : crowdEnemy, at, QUAT_IDENTITY);
            enemy.GetTransform().LookAt(at + Vec3(0, 0, -1));
            enemies.push_back(enemy.GetComponent<EnemyCore>());
            enemyStarts.push_back(at);
        }
        if (withCrowd) {
            for (int i = 0; i < CROWD; ++i) {
                SceneObject& member = world.CreateObject("CrowdMember");
                member.SetTag(std::string(TagName::PLAYER_CROWD));
                member.SetLayer(LayerNo::PLAYER_CROWD);
                member.GetTransform().SetPosition(Vec3(static_cast<float>(i % 20) * 0.45f - 4.5f, 0.3f,
                                                       static_cast<float>(i / 20) * 0.4f - 8));
                auto& body = member.AddComponent<RigidBody>();
                body.SetKinematic(true);
                member.AddComponent<SphereCollider>().SetRadius(0.2f);
                crowd.push_back(&body);
            }
        }
        world.TickSeconds(0.1f);
        for (EnemyCore* enemy : enemies) {
            enemy->StartAction();
            enemy->Movement()->EnableMovement = false; // they hold their ground: the fight stays put
        }
        world.TickSeconds(0.5f); // routines and pools warm
    }

    /// Crowd members run up the lane and wrap around, so the overlaps keep changing.
    void MoveCrowd() {
        for (RigidBody* body : crowd) {
            Vec3 p = body->Position() + Vec3(0, 0, 7.5f * Time::FIXED_STEP);
            if (p.z > 30) {
                p.z -= 38;
            }
            body->MovePosition(p);
        }
    }
};

void RunSecond(benchmark::State& state, bool withCrowd, bool skinning = true, bool gameLayers = false) {
    Battle battle(withCrowd, gameLayers);
    if (!skinning) {
        for (EnemyCore* enemy : battle.enemies) {
            enemy->CharMesh()->SetEnabled(false);
        }
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        for (int f = 0; f < FRAMES_PER_SECOND; ++f) {
            battle.MoveCrowd();
            battle.world.Tick(Time::HEADLESS_FRAME);
        }
        allocations += AllocationCount() - before;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations() * FRAMES_PER_SECOND),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * FRAMES_PER_SECOND);
}

/// 200 enemies animating, skinning and deciding attacks, nothing near them.
void BM_EnemiesAlone(benchmark::State& state) {
    RunSecond(state, false);
}
BENCHMARK(BM_EnemiesAlone)->Unit(benchmark::kMillisecond);

/// Without the CPU skinning of the 200 meshes: the game logic, animation and physics alone.
void BM_EnemiesAloneWithoutSkinning(benchmark::State& state) {
    RunSecond(state, false, false);
}
BENCHMARK(BM_EnemiesAloneWithoutSkinning)->Unit(benchmark::kMillisecond);

/// The same with 1,000 crowd bodies streaming through: overlaps, strikes land, attacks play.
void BM_EnemiesWithCrowd(benchmark::State& state) {
    RunSecond(state, true);
}
BENCHMARK(BM_EnemiesWithCrowd)->Unit(benchmark::kMillisecond);

/// The same without the CPU skinning: what the simulation itself costs with the crowd.
void BM_EnemiesWithCrowdWithoutSkinning(benchmark::State& state) {
    RunSecond(state, true, false);
}
BENCHMARK(BM_EnemiesWithCrowdWithoutSkinning)->Unit(benchmark::kMillisecond);

/// The same with the crowd layer rows of the game, where members do not meet each other.
void BM_EnemiesWithCrowdGameLayers(benchmark::State& state) {
    RunSecond(state, true, true, true);
}
BENCHMARK(BM_EnemiesWithCrowdGameLayers)->Unit(benchmark::kMillisecond);

/// One physics step of the world alone, so its share of the frame shows.
void BM_PhysicsStepWithCrowd(benchmark::State& state) {
    Battle battle(true);
    auto& physics = *battle.world.GetSystem<PhysicsWorld>();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        battle.MoveCrowd();
        physics.StepPhysics(battle.world, Time::FIXED_STEP);
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStepWithCrowd)->Unit(benchmark::kMicrosecond);

/// What one crowd enemy costs to make when its battle area loads (three model variants).
void BM_InstantiateCrowdEnemy(benchmark::State& state) {
    World world;
    GameWorld::Binding binding{world};
    GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets");
    WorldBuilder(world).Physics();
    RegisterBattleTemplates(world);
    const TemplateId id = world.Templates().Find(CROWD_ENEMY_TEMPLATE);
    for (auto _ : state) {
        SceneObject& enemy = world.Instantiate(id, Vec3(0), QUAT_IDENTITY);
        state.PauseTiming();
        world.Remove(enemy);
        world.Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateCrowdEnemy)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace crowdrig

BENCHMARK_MAIN();

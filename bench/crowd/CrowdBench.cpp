// The battle design point: crowd members from the real templates fighting the battle content's
// crowd enemies, headless, with the shared-mesh service baking. Members stand in a block facing
// +z, enemies in a block just ahead facing -z, at the same density for every size, so the front
// lines meet at once. Each run builds a fresh battle (untimed), lets it close for 0.25 s (or fight
// on for a few seconds, so that many corpses have come to rest), then
// times one second of frames; the figures are per frame.
#include "bench/support/AllocationCounter.h"
#include "content/battle/BattleContent.h"
#include "content/crowd/CrowdContent.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/battle/EnemyCore.h"
#include "game/battle/EnemyHealth.h"
#include "game/battle/EnemyMovement.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerNo.h"
#include "game/core/LevelFlags.h"
#include "game/core/TagName.h"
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

/// The bench plays the game manager's part: the level has started, so dead members park.
struct LevelFlagsTestAccess {
    static void StartLevel() { LevelFlags::OnLevelStartButtonPressed(); }
};

namespace {

constexpr int FRAMES = 60;
constexpr float MEMBER_SPACING = 0.8f; // metres between neighbours in the block
constexpr float ENEMY_SPACING = 1.6f;

/// An enemy without model, animation or ragdoll: it walks, can be hurt and dies, so that the
/// crowd's own cost shows apart from the enemies' skinning and corpses. It never strikes.
SceneObject& StandInEnemy(World& world, const Vec3& at) {
    World::BuildScope build(world);
    SceneObject& root = world.CreateObject("Enemy");
    root.SetTag(std::string(TagName::ENEMY));
    root.SetLayer(LayerNo::ENEMY);
    root.GetTransform().SetPositionAndRotation(at, QuatFromEuler({0, 180, 0}));
    auto& rb = root.AddComponent<RigidBody>();
    rb.SetKinematic(true);
    rb.SetUseGravity(false);
    auto& body = root.AddComponent<CapsuleCollider>();
    body.SetRadius(0.35f);
    body.SetHeight(1.2f);
    body.SetCenter({0, 0.6f, 0});
    root.AddComponent<EnemyMovement>();
    root.AddComponent<EnemyHealth>();
    const auto area = [&](const char* name, std::string_view tag, float radius) -> SceneObject& {
        SceneObject& o = world.CreateObject(name, &root);
        o.SetTag(std::string(tag));
        o.SetLayer(LayerNo::ENEMY);
        o.GetTransform().SetLocalPosition({0, 0.5f, 0});
        o.AddComponent<RigidBody>().SetKinematic(true);
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(true);
        return o;
    };
    SceneObject& attack = area("AttackArea", TagName::ENEMY_ATTACK_AREA, 0.9f);
    SceneObject& target = area("TargetArea", TagName::ENEMY_TARGET_AREA, 3.0f);
    auto& core = root.AddComponent<EnemyCore>();
    core.SetEnemyType(EnemyType::Crowd);
    core.SetAttackCoolTime(1.0f);
    core.SetCharModels(world.CreateObject("CharModels", &root));
    core.SetCollider(body);
    core.SetAttackArea(attack);
    core.SetTargetArea(target);
    return root;
}

class Battle {
public:
    Battle(int members, int bigPerHundred, bool standIns, float closeSeconds) {
        World& w = *_world;
        ApplyCrowdLayerCollisions(WorldBuilder(w).Physics().Layers());
        TweenSystem::Of(w);
        RegisterCrowdTemplates(w);
        RegisterBattleTemplates(w);
        BuildCrowdInLaunchScene(w);
        w.Tick();
        InGameEvents::Trigger(GameEventType::StageLoaded);

        const int enemies = members / 5;
        const int enemyColumns = static_cast<int>(std::lround(std::sqrt(enemies * 2.0)));
        const float width = enemyColumns * ENEMY_SPACING;
        const int memberColumns = static_cast<int>(width / MEMBER_SPACING);
        const int memberRows = (members + memberColumns - 1) / memberColumns;
        const TemplateId enemy = w.Templates().Find(CROWD_ENEMY_TEMPLATE);
        for (int i = 0; i < enemies; ++i) {
            const Vec3 at{(i % enemyColumns) * ENEMY_SPACING - width * 0.5f, 0,
                          memberRows * MEMBER_SPACING + 1 + (i / enemyColumns) * ENEMY_SPACING};
            SceneObject& e =
                standIns ? StandInEnemy(w, at) : w.Instantiate(enemy, at, QuatFromEuler({0, 180, 0}));
            _enemies.emplace_back(e.GetComponent<EnemyCore>());
        }
        w.Tick();
        for (const Handle<EnemyCore>& e : _enemies) {
            e->StartAction();
        }
        const TemplateId small = w.Templates().Find(SMALL_CROWD_MEMBER_TEMPLATE);
        const TemplateId big = w.Templates().Find(BIG_CROWD_MEMBER_TEMPLATE);
        for (int i = 0; i < members; ++i) {
            const Vec3 at{(i % memberColumns) * MEMBER_SPACING - width * 0.5f, 0,
                          (i / memberColumns) * MEMBER_SPACING};
            SceneObject& m = w.Instantiate(i % 100 < bigPerHundred ? big : small, at, QUAT_IDENTITY);
            _members.push_back(m.GetComponent<CrowdPlayerCore>());
            _members.back()->StartAction(&_enemies);
        }
        w.TickSeconds(closeSeconds);
    }

    World& GetWorld() { return *_world; }
    int LivingEnemies() const {
        int n = 0;
        for (const Handle<EnemyCore>& e : _enemies) {
            n += e && !e->IsDead() ? 1 : 0;
        }
        return n;
    }
    int LivingMembers() const {
        int n = 0;
        for (const Handle<CrowdPlayerCore>& m : _members) {
            n += m && m->Owner().IsActiveInHierarchy() && !m->IsDead() ? 1 : 0;
        }
        return n;
    }

private:
    bool _busCleared = (InGameEvents::ClearAllChannels(), true);
    std::unique_ptr<World> _world = std::make_unique<World>();
    GameWorld::Binding _binding{*_world};
    std::vector<Handle<EnemyCore>> _enemies;
    std::vector<Handle<CrowdPlayerCore>> _members;
};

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
        Battle battle(members, bigPerHundred, standIns, closeSeconds);
        World& world = battle.GetWorld();
        const uint64_t before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        TimedFrames(world);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        allocations += bench::AllocationCount() - before;
        seconds += elapsed.count();
        state.SetIterationTime(elapsed.count() / FRAMES);
        membersAtEnd = battle.LivingMembers();
        enemiesAtEnd = battle.LivingEnemies();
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
    InGameEvents::ClearAllChannels();
    World world;
    GameWorld::Binding binding(world);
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
        const uint64_t before = bench::AllocationCount();
        SceneObject& member =
            world.Instantiate(id, Vec3(static_cast<float>(fired % 50), 0, 0), QUAT_IDENTITY);
        member.GetComponent<CrowdPlayerCore>()->StartAction(nullptr);
        allocations += bench::AllocationCount() - before;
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
    if (!GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets").empty()) {
        return 1;
    }
    LevelFlagsTestAccess::StartLevel();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

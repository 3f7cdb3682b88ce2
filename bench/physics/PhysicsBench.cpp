// A battle-like field at constant density: N kinematic crowd capsules with a trigger sphere
// each, N/5 enemy capsules with two trigger spheres each, 10 tumbling ragdolls, 4 ray casts and
// 4 sphere overlaps per step. The arena grows with N.
#include "bench/physics/BulletAllocationCounter.h"
#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/WorldBuilder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace crowdrig {
namespace {

constexpr int CROWD_LAYER = 13;
constexpr int CROWD_ATTACK_LAYER = 12;
constexpr int ENEMY_LAYER = 10;
constexpr int RAGDOLL_LAYER = 7;
constexpr float AREA_PER_MEMBER = 4.0f; // square metres

class Battle {
public:
    /// `deathRigs` more ragdolls stand kinematic, to be let go one after another in play.
    explicit Battle(int members, int deathRigs = 0) : _physics(WorldBuilder(_world).Physics()) {
        _side = std::sqrt(static_cast<float>(members) * AREA_PER_MEMBER);
        _physics.Layers().SetCollision(RAGDOLL_LAYER, CROWD_LAYER, false);
        SceneObject& ground = _world.CreateObject("ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({_side + 20, 1, _side + 20});
        SceneObject& deadArea = _world.CreateObject("deadArea");
        deadArea.GetTransform().SetPosition({0, 1, -_side * 0.5f - 2});
        auto& dead = deadArea.AddComponent<BoxCollider>();
        dead.SetSize({_side + 20, 2, 1});
        dead.SetTrigger(true);

        for (int i = 0; i < members; ++i) {
            _crowd.push_back(&Unit(CROWD_LAYER, 0.3f, 1.2f, {0.5f}));
        }
        for (int i = 0; i < members / 5; ++i) {
            _enemies.push_back(&Unit(ENEMY_LAYER, 0.4f, 1.6f, {0.8f, 1.0f}));
        }
        for (int i = 0; i < 10; ++i) {
            Ragdoll(Place(), true);
        }
        for (int i = 0; i < deathRigs; ++i) {
            DeathRig rig{Ragdoll(Place(), false), {}};
            for (RigidBody* bone : rig.bones) {
                rig.stand.push_back(bone->GetTransform().LocalPosition());
            }
            _rigs.push_back(std::move(rig));
        }
        for (int i = 0; i < 50; ++i) { // warm every array
            Step();
        }
    }

    /// One physics step of the whole field, as the game would drive it.
    __attribute__((noinline)) void Step() {
        const float dt = Time::FIXED_STEP;
        for (RigidBody* body : _crowd) {
            body->MovePosition(Wrap(body->Position() + Vec3(0, 0, 3 * dt)));
        }
        for (RigidBody* body : _enemies) {
            body->MovePosition(Wrap(body->Position() + Vec3(0, 0, -2 * dt)));
        }
        if (++_steps % 50 == 0) {
            for (RigidBody* bone : _bones) {
                bone->AddForce({0, 4, 0}, ForceMode::VelocityChange); // keep them tumbling
            }
        }
        _physics.StepPhysics(_world, dt);
        for (int i = 0; i < 4; ++i) {
            RaycastHit hit;
            const Vec3 at = Place();
            _hits += _physics.Raycast(at + Vec3(0, 1, 0), {0, -1, 0}, 2, 1u << CROWD_LAYER, hit) ? 1 : 0;
            const Vec3 enemy = _enemies[(_steps * 4 + i) % _enemies.size()]->Position();
            _hits += static_cast<int>(_physics.OverlapSphere(enemy, 1.5f, 1u << CROWD_LAYER, _found));
        }
    }
    int Hits() const { return _hits; }

    /// A step of play in which enemies die: every few steps one rig is let go with a push, a
    /// second later it freezes as a corpse, and a little later it leaves the physics world and
    /// stands again, ready to die once more.
    __attribute__((noinline)) void StepWithDeaths() {
        constexpr int DEATH_EVERY = 5;
        constexpr int FREEZE_AFTER = 50;
        constexpr int LEAVE_AFTER = 75;
        if (_steps % DEATH_EVERY == 0 && !_rigs.empty()) {
            DeathRig& rig = _rigs[static_cast<size_t>(_steps / DEATH_EVERY) % _rigs.size()];
            if (rig.diedAt < 0) {
                rig.diedAt = _steps;
                for (RigidBody* bone : rig.bones) {
                    SetBoneInWorld(*bone, true);
                    bone->SetKinematic(false);
                    bone->AddForce({0, 2, 3}, ForceMode::VelocityChange);
                }
            }
        }
        for (DeathRig& rig : _rigs) {
            if (rig.diedAt >= 0 && _steps - rig.diedAt == FREEZE_AFTER) {
                for (RigidBody* bone : rig.bones) {
                    bone->SetKinematic(true);
                }
            } else if (rig.diedAt >= 0 && _steps - rig.diedAt == LEAVE_AFTER) {
                rig.diedAt = -1;
                for (size_t i = 0; i < rig.bones.size(); ++i) {
                    SetBoneInWorld(*rig.bones[i], false);
                    rig.bones[i]->GetTransform().SetLocalPosition(rig.stand[i]);
                    rig.bones[i]->GetTransform().SetLocalRotation(QUAT_IDENTITY);
                }
            }
        }
        Step();
    }

    /// Game code between steps: one member placed by hand, then an attack decision's overlap.
    __attribute__((noinline)) void MoveOneAndQuery() {
        Transform& t = _crowd[static_cast<size_t>(_queries) % _crowd.size()]->GetTransform();
        t.SetPosition(Wrap(t.Position() + Vec3(0, 0, 0.01f)));
        const Vec3 enemy = _enemies[static_cast<size_t>(_queries) % _enemies.size()]->Position();
        _hits += static_cast<int>(_physics.OverlapSphere(enemy, 1.5f, 1u << CROWD_LAYER, _found));
        if (++_queries % 64 == 0) {
            Step(); // a frame's step now and then, as in play
        }
    }

private:
    Vec3 Place() {
        const float x = (_world.GetRandom().Value() - 0.5f) * _side;
        const float z = (_world.GetRandom().Value() - 0.5f) * _side;
        return {x, 0, z};
    }
    Vec3 Wrap(Vec3 p) const {
        const float half = _side * 0.5f;
        if (p.z > half) {
            p.z -= _side;
        } else if (p.z < -half) {
            p.z += _side;
        }
        return p;
    }
    RigidBody& Unit(int layer, float radius, float height, std::vector<float> triggers) {
        SceneObject& o = _world.CreateObject("unit");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(Place());
        auto& body = o.AddComponent<RigidBody>();
        body.SetKinematic(true);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        capsule.SetCenter({0, height * 0.5f, 0});
        for (float r : triggers) {
            SceneObject& area = _world.CreateObject("area", &o);
            area.SetLayer(layer == CROWD_LAYER ? CROWD_ATTACK_LAYER : layer);
            area.GetTransform().SetLocalPosition({0, height * 0.5f, r * 0.5f});
            auto& sphere = area.AddComponent<SphereCollider>();
            sphere.SetRadius(r);
            sphere.SetTrigger(true);
        }
        return body;
    }
    struct DeathRig {
        std::vector<RigidBody*> bones;
        std::vector<Vec3> stand; // local positions to stand up again
        int diedAt = -1;
    };
    static void SetBoneInWorld(RigidBody& bone, bool inWorld) {
        bone.SetEnabled(inWorld);
        bone.Owner().GetComponent<CapsuleCollider>()->SetEnabled(inWorld);
    }
    /// A pelvis with a spine, two legs and two arms on point joints.
    std::vector<RigidBody*> Ragdoll(const Vec3& at, bool active) {
        SceneObject& pelvis = _world.CreateObject("pelvis");
        pelvis.GetTransform().SetPosition(at + Vec3(0, 1, 0));
        const Vec3 offsets[] = {
            {0, 0.5f, 0}, {-0.15f, -0.5f, 0}, {0.15f, -0.5f, 0}, {-0.35f, 0.6f, 0}, {0.35f, 0.6f, 0}};
        std::vector<SceneObject*> parts{&pelvis};
        for (const Vec3& offset : offsets) {
            SceneObject& bone = _world.CreateObject("bone", &pelvis);
            bone.GetTransform().SetLocalPosition(offset);
            parts.push_back(&bone);
        }
        for (SceneObject* part : parts) {
            part->SetLayer(RAGDOLL_LAYER);
            auto& body = part->AddComponent<RigidBody>();
            body.SetKinematic(true);
            auto& capsule = part->AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.1f);
            capsule.SetHeight(0.45f);
            _bones.push_back(&body);
        }
        for (size_t i = 1; i < parts.size(); ++i) {
            auto& joint = parts[i]->AddComponent<PointJoint>();
            joint.SetAnchor({0, i == 1 ? -0.25f : 0.25f, 0});
            joint.SetConnectedBody(_bones[_bones.size() - parts.size()]);
        }
        std::vector<RigidBody*> bodies(_bones.end() - static_cast<long>(parts.size()), _bones.end());
        if (active) {
            for (RigidBody* body : bodies) {
                body->SetKinematic(false);
            }
            return bodies;
        }
        _bones.resize(_bones.size() - bodies.size()); // rigs are not pushed with the tumbling ones
        for (RigidBody* body : bodies) {
            SetBoneInWorld(*body, false);
        }
        return bodies;
    }

    World _world;
    PhysicsWorld& _physics;
    float _side = 0;
    std::vector<RigidBody*> _crowd;
    std::vector<RigidBody*> _enemies;
    std::vector<RigidBody*> _bones;
    std::vector<DeathRig> _rigs;
    std::vector<Collider*> _found;
    int _steps = 0;
    int _queries = 0;
    int _hits = 0;
};

/// Times `step` and reports heap blocks per step, Bullet's own apart.
template <typename Step> void RunSteps(benchmark::State& state, Battle& battle, Step&& step) {
    const uint64_t before = AllocationCount();
    const uint64_t bulletBefore = bench::BulletAllocationCount();
    int64_t steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(steps);
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(bench::BulletAllocationCount() - bulletBefore) / static_cast<double>(steps);
    benchmark::DoNotOptimize(battle.Hits());
}

void BM_BattleStep(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    RunSteps(state, battle, [&] { battle.Step(); });
}
BENCHMARK(BM_BattleStep)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Steps in which enemies die, freeze and leave, as in play: once every rig has died once, what
// letting a ragdoll go costs in heap blocks, Bullet's own included.
void BM_StepWithDeaths(benchmark::State& state) {
    constexpr int RIGS = 30;
    Battle battle(static_cast<int>(state.range(0)), RIGS);
    for (int i = 0; i < RIGS * 5 + 100; ++i) {
        battle.StepWithDeaths();
    }
    RunSteps(state, battle, [&] { battle.StepWithDeaths(); });
}
BENCHMARK(BM_StepWithDeaths)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Queries with a transform moved before each: what a query costs when something has moved.
void BM_QueryAfterMove(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    const uint64_t before = AllocationCount();
    int64_t queries = 0;
    for (auto _ : state) {
        battle.MoveOneAndQuery();
        ++queries;
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(queries);
    benchmark::DoNotOptimize(battle.Hits());
}
BENCHMARK(BM_QueryAfterMove)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Fixed step counts, for instruction counts under callgrind (toggle on Battle::Step).
void BM_BattleStepFixed(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        battle.Step();
    }
    benchmark::DoNotOptimize(battle.Hits());
}
BENCHMARK(BM_BattleStepFixed)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(100);

} // namespace
} // namespace crowdrig

BENCHMARK_MAIN();

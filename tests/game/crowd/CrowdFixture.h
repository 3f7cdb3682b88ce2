#pragma once
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/battle/EnemyCore.h"
#include "game/battle/EnemyHealth.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerNo.h"
#include "game/core/LevelFlags.h"
#include "game/core/TagName.h"
#include "game/crowd/CrowdPlayerCore.h"
#include "game/crowd/CrowdPlayerMovement.h"
#include "game/crowd/PlayerHealth.h"
#include "game/settings/GameSetting.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace crowdrig {

/// Lets tests play the game manager's part in the level flags.
struct LevelFlagsTestAccess {
    static void SetLevelStarted(bool started) {
        if (started) {
            LevelFlags::OnLevelStartButtonPressed(*GameWorld::Current());
        } else {
            LevelFlags::OnGameManagerRemoved(*GameWorld::Current());
        }
    }
};

/// A headless world with physics, tweens and the shipped settings (small members 1 health point,
/// big ones 4), and builders for crowd members and enemies as their templates lay them out.
class CrowdFixture : public ::testing::Test {
protected:
    static constexpr float COOLTIME = 0.5f;
    /// An enemy's trigger volumes sit on a layer that members' strikes pass through, so that a
    /// strike costs an enemy a point only where it touches the enemy's body.
    static constexpr int ENEMY_AREA_LAYER = LayerNo::IGNORE_RAYCAST;

    CrowdFixture() {
        test::LoadSettingsOrFail();
        LevelFlagsTestAccess::SetLevelStarted(false);
        physics = &WorldBuilder(world).Physics();
        WorldBuilder(world).Tweens();
        LayerMatrix& layers = physics->Layers();
        layers.SetCollision(LayerNo::PLAYER_CROWD, LayerNo::PLAYER_CROWD, false);
        for (int layer = 0; layer < LayerMatrix::LAYER_COUNT; ++layer) {
            layers.SetCollision(LayerNo::PLAYER_ATTACK_AREA, layer, layer == LayerNo::ENEMY);
        }
    }
    ~CrowdFixture() override { LevelFlagsTestAccess::SetLevelStarted(false); }

    /// A member at `at` facing +z, not yet started.
    CrowdPlayerCore& MakeMember(CrowdPlayerType type, const Vec3& at = Vec3(0)) {
        World::BuildScope build(world);
        SceneObject& root = world.CreateObject("Member");
        root.SetLayer(LayerNo::PLAYER_CROWD);
        root.SetTag(std::string(TagName::PLAYER_CROWD));
        root.GetTransform().SetPosition(at);
        auto& rb = root.AddComponent<RigidBody>();
        rb.SetKinematic(true);
        rb.SetUseGravity(false);
        auto& body = root.AddComponent<CapsuleCollider>();
        body.SetRadius(0.3f);
        body.SetHeight(1.0f);
        body.SetCenter({0, 0.5f, 0});
        root.AddComponent<CrowdPlayerMovement>();
        root.AddComponent<PlayerHealth>();

        SceneObject& models = world.CreateObject("CharModels", &root);
        auto& renderer = world.CreateObject("Render", &models).AddComponent<MeshRenderer>();
        SceneObject& area = world.CreateObject("AttackArea", &root);
        area.SetTag(std::string(TagName::PLAYER_ATTACK_AREA));
        area.SetLayer(LayerNo::PLAYER_ATTACK_AREA);
        area.GetTransform().SetLocalPosition({0, 0.5f, 0.4f});
        area.AddComponent<RigidBody>().SetKinematic(true);
        auto& sphere = area.AddComponent<SphereCollider>();
        sphere.SetRadius(0.5f);
        sphere.SetTrigger(true);
        auto& attackEffect = world.CreateObject("AttackEffect", &root).AddComponent<ParticleSystem>();
        auto& deathEffect = world.CreateObject("DeathEffect", &root).AddComponent<ParticleSystem>();
        attackEffect.Settings().playOnStart = false;
        deathEffect.Settings().playOnStart = false;

        auto& core = root.AddComponent<CrowdPlayerCore>();
        CrowdPlayerCore::Editor e;
        e.playerType = type;
        e.attackCooltime = COOLTIME;
        e.charModels = models;
        e.charCollider = body;
        e.attackArea = area;
        e.attackEffect = attackEffect;
        e.deathEffect = deathEffect;
        e.renderMeshFilter = renderer;
        e.renderMeshRenderer = renderer;
        core.SetEditorFields(e);
        return core;
    }

    /// An enemy standing at `at` with a target area of `targetRadius` around it; asleep (it
    /// cannot be hurt) until `StartAction`.
    EnemyCore& MakeEnemy(const Vec3& at, float targetRadius = 2.0f, EnemyType type = EnemyType::Crowd) {
        World::BuildScope build(world);
        SceneObject& root = world.CreateObject("Enemy");
        root.SetTag(std::string(TagName::ENEMY));
        root.SetLayer(LayerNo::ENEMY);
        root.GetTransform().SetPosition(at);
        auto& rb = root.AddComponent<RigidBody>();
        rb.SetKinematic(true);
        rb.SetUseGravity(false);
        auto& body = root.AddComponent<CapsuleCollider>();
        body.SetRadius(0.4f);
        body.SetHeight(1.6f);
        body.SetCenter({0, 0.8f, 0});
        root.AddComponent<EnemyHealth>();

        SceneObject& target = world.CreateObject("TargetArea", &root);
        target.SetTag(std::string(TagName::ENEMY_TARGET_AREA));
        target.SetLayer(ENEMY_AREA_LAYER);
        auto& targetSphere = target.AddComponent<SphereCollider>();
        targetSphere.SetRadius(targetRadius);
        targetSphere.SetTrigger(true);
        SceneObject& attack = world.CreateObject("AttackArea", &root);
        attack.SetTag(std::string(TagName::ENEMY_ATTACK_AREA));
        attack.SetLayer(ENEMY_AREA_LAYER);
        attack.GetTransform().SetLocalPosition({0, 0.8f, 0});
        auto& attackSphere = attack.AddComponent<SphereCollider>();
        attackSphere.SetRadius(1.2f);
        attackSphere.SetTrigger(true);
        SceneObject& models = world.CreateObject("CharModels", &root);

        auto& core = root.AddComponent<EnemyCore>();
        core.SetEnemyType(type);
        core.SetAttackCoolTime(100); // strikes come only when a test calls OnAttack
        core.SetCharModels(models);
        core.SetCollider(body);
        core.SetAttackArea(attack);
        core.SetTargetArea(target);
        return core;
    }

    /// Ground under the members: a collider on the ground layer, its top at `height`, across
    /// x -5..5 and z `fromZ`..`toZ`.
    void AddGround(float height, float fromZ, float toZ, SceneObject* parent = nullptr) {
        SceneObject& ground = world.CreateObject("Ground", parent);
        ground.SetLayer(LayerNo::GROUND);
        ground.GetTransform().SetPosition({0, height - 0.05f, (fromZ + toZ) * 0.5f});
        ground.AddComponent<BoxCollider>().SetSize({10, 0.1f, toZ - fromZ});
    }

    static Transform* TargetOf(const CrowdPlayerCore& member) { return member.Movement()->MoveTarget(); }

    World world;
    GameWorld::Binding binding{world};
    PhysicsWorld* physics = nullptr;
};

} // namespace crowdrig

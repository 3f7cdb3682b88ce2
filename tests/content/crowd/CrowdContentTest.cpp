/*
 * Tests the crowd and battle templates together in a running world that has physics and the
 * shipped settings. The fixture prepares that world and offers a helper that spawns a member by
 * template name. The tests then look at what a fresh member is made of, how two hundred small ones
 * are batched, and how fights end in both directions. Fights are stepped tick by tick up to a
 * frame limit, so a fight that never ends fails instead of hanging.
 */
#include "content/crowd/CrowdContent.h"
#include "content/battle/BattleContent.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/battle/EnemyCore.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerNo.h"
#include "game/core/TagName.h"
#include "game/crowd/CrowdPlayerCore.h"
#include "game/crowd/CrowdPlayerMovement.h"
#include "game/crowd/PlayerHealth.h"
#include "game/crowd/SharedSkinnedMeshes.h"
#include "game/settings/GameSetting.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace crowdrig {
namespace {

/// A world with physics (the crowd's layer rows applied), tweens, the shipped settings, the crowd
/// and battle templates and the launch scene's shared-mesh service.
class CrowdContentTest : public ::testing::Test {
protected:
    // Settings are loaded before the templates are registered, and the templates before any test
    // looks one up by name. The launch scene comes last, and the first tick is left to the tests.
    CrowdContentTest() {
        test::LoadSettingsOrFail();
        ApplyCrowdLayerCollisions(WorldBuilder(world).Physics().Layers());
        TweenSystem::Of(world);
        RegisterCrowdTemplates(world);
        RegisterBattleTemplates(world);
        BuildCrowdInLaunchScene(world);
    }

    // Spawns a template at a place and heading and returns its core. The name has to be registered
    // and its root object has to carry a CrowdPlayerCore, because the result is dereferenced
    // unchecked.
    CrowdPlayerCore& Fire(const char* name, const Vec3& at, float yawDegrees = 0) {
        SceneObject& member =
            world.Instantiate(world.Templates().Find(name), at, QuatFromEuler({0, yawDegrees, 0}));
        return *member.GetComponent<CrowdPlayerCore>();
    }

    // The binding refers to the world, so it is declared after it and released before it.
    World world;
    GameWorld::Binding binding{world};
};

TEST_F(CrowdContentTest, MemberTemplatesCarryTheTagsLayersAndPartsTheBattleLooksFor) {
    // What one template is expected to produce. The health comes from the loaded settings, so
    // rebalancing them does not break the test.
    struct Row {
        const char* name;
        CrowdPlayerType type;
        int health;      // from the shipped settings
        bool sharesMesh; // draws a shared baked mesh, else its own model
    };
    const Row rows[] = {
        {SMALL_CROWD_MEMBER_TEMPLATE, CrowdPlayerType::Small, GameSetting::Character().CrowdPlayerHealthSmall,
         true},
        {BIG_CROWD_MEMBER_TEMPLATE, CrowdPlayerType::Big, GameSetting::Character().CrowdPlayerHealthBig,
         false},
    };
    for (const Row& row : rows) {
        // Adds the template name to failure messages, since both rows run through the same checks.
        SCOPED_TRACE(row.name);
        CrowdPlayerCore& member = Fire(row.name, {0, 0, 0});
        world.Tick();
        EXPECT_EQ(member.PlayerType(), row.type);
        EXPECT_EQ(member.Health()->CurrentHealth(), row.health);
        Collider* body = member.CharCollider();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->IsTrigger());
        EXPECT_EQ(body->Owner().Layer(), LayerNo::PLAYER_CROWD);
        EXPECT_TRUE(body->Owner().CompareTag(TagName::PLAYER_CROWD));
        EXPECT_NE(body->AttachedRigidBody(), nullptr);
        SceneObject* area = member.AttackArea();
        ASSERT_NE(area, nullptr);
        // The attack area has to exist from the start but be switched off; an active one could hit
        // before any strike begins.
        EXPECT_FALSE(area->IsActiveSelf());
        EXPECT_TRUE(area->CompareTag(TagName::PLAYER_ATTACK_AREA));
        // Together with the animation check below, this allows one of two setups: a shared mesh
        // without an animation controller, or the member's own model with one.
        EXPECT_EQ((member.RenderMeshRenderer() != nullptr), row.sharesMesh);
        EXPECT_EQ(member.Owner().GetComponentInChildren<AnimationController>() != nullptr, !row.sharesMesh)
            << "a small member runs no animation of its own";
    }
}

TEST_F(CrowdContentTest, TheSmallCrowdDrawsWithOneInstancedCallPerSharedMesh) {
    // The null backend needs no window or GL, and the frame statistics read below are still
    // available with it.
    RenderSystem& render = WorldBuilder(world).Render(std::make_unique<NullRenderBackend>());
    SceneObject& eye = world.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 12, -14});
    eye.GetTransform().LookAt({0, 0, 6});
    eye.AddComponent<Camera>();
    std::vector<CrowdPlayerCore*> crowd;
    for (int i = 0; i < 200; ++i) {
        // Twenty columns by ten rows: member 0 stands at x = -6, z = 0 and member 199 at x = 5.4,
        // z = 7.2. The integer division i / 20 gives the row.
        crowd.push_back(&Fire(SMALL_CROWD_MEMBER_TEMPLATE, {(i % 20) * 0.6f - 6, 0, (i / 20) * 0.8f}));
    }
    world.Tick();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    world.TickSeconds(0.6f);
    SharedSkinnedMeshes* service = SharedSkinnedMeshes::Instance();
    ASSERT_NE(service, nullptr);
    ASSERT_EQ(service->SourceCount(), SHARED_MESH_SOURCES);
    int members = 0;
    for (int j = 0; j < service->SourceCount(); ++j) {
        EXPECT_FALSE(service->SubscriberFilters(j).empty());
        // No source may be left without subscribers, and the sizes have to add up to 200, so a
        // member that was dropped or subscribed twice would show.
        members += static_cast<int>(service->SubscriberFilters(j).size());
    }
    EXPECT_EQ(members, 200);
    const FrameStats& stats = render.LastFrameStats();
    EXPECT_EQ(stats.batches, SHARED_MESH_SOURCES + 1)
        << "sources are not drawn; members batch by source, and all their blob shadows are one more";
    // One instance for each body and one for each blob shadow.
    EXPECT_EQ(stats.instances, 200 + 200);
}

TEST_F(CrowdContentTest, FiredMembersRunAtAnEnemyLockOnAndStrikeItDead) {
    SceneObject& enemyObject = world.Instantiate(world.Templates().Find(CROWD_ENEMY_TEMPLATE), {0, 0, 8},
                                                 QuatFromEuler({0, 180, 0}));
    auto* enemy = enemyObject.GetComponent<EnemyCore>();
    // Members get a pointer to this list, so it has to stay alive while they are being ticked.
    std::vector<Handle<EnemyCore>> phase{enemy};
    world.Tick();
    enemy->StartAction();
    std::vector<CrowdPlayerCore*> fired;
    for (int i = 0; i < 3; ++i) {
        fired.push_back(&Fire(BIG_CROWD_MEMBER_TEMPLATE, {i * 1.5f - 1.5f, 0, 0}));
        fired.back()->StartAction(&phase);
    }
    world.Tick();
    bool lockedOn = false;
    // At most 360 ticks, or six seconds at 60 ticks per second; the loop ends early once the enemy
    // is dead.
    for (int frame = 0; frame < 60 * 6 && !enemy->IsDead(); ++frame) {
        world.Tick();
        for (CrowdPlayerCore* member : fired) {
            // Remembers a lock-on by any member in any frame, because the target may have changed
            // again by the time the loop ends.
            lockedOn = lockedOn || member->Movement()->MoveTarget() == enemy->TargetArea();
        }
    }
    EXPECT_TRUE(lockedOn);
    EXPECT_TRUE(enemy->IsDead());
}

TEST_F(CrowdContentTest, AnAwakeEnemyStrikesASmallMemberStandingInItsWayDead) {
    // Turned by 180 degrees, the enemy at z = 2 faces the member at the origin. Only the enemy is
    // told to act; the member just stands there.
    SceneObject& enemyObject = world.Instantiate(world.Templates().Find(CROWD_ENEMY_TEMPLATE), {0, 0, 2},
                                                 QuatFromEuler({0, 180, 0}));
    auto* enemy = enemyObject.GetComponent<EnemyCore>();
    CrowdPlayerCore& member =
        Fire(SMALL_CROWD_MEMBER_TEMPLATE, {0, 0, 0}, 180); // facing away: no strike back
    world.Tick();
    enemy->StartAction();
    for (int frame = 0; frame < 60 * 4 && !member.IsDead(); ++frame) {
        world.Tick();
    }
    EXPECT_TRUE(member.IsDead());
    EXPECT_FALSE(enemy->IsDead());
}

} // namespace
} // namespace crowdrig

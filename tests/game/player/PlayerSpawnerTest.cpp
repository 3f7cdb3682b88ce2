/*
 * Tests how a character enters a stage, how the ground below it is found and how a per-body
 * gravity pulls. The fixture registers two templates that differ only in the object name, so the
 * name tells which one was spawned. The spawning tests give a spawner its template ids, raise
 * StageLoaded and look at the result at once. The two physics tests tick the world first, because
 * the probe and the bodies are read only after a step.
 */
#include "game/player/PlayerSpawner.h"

#include "PlayerFixture.h"
#include "game/player/GroundDetection.h"
#include "game/player/LocalGravity.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/LayerMaskNo.h"
#include "game/core/LayerNo.h"
#include "tests/support/SettingsCopy.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace crowdrig {
namespace {

class PlayerSpawnerTest : public PlayerFixture {
protected:
    PlayerSpawnerTest() {
        character = world.Templates().Register("TestCharacter", [](World& w) -> SceneObject& {
            SceneObject& root = w.CreateObject("TestCharacter");
            root.SetTag("Player");
            return root;
        });
        creativeCharacter = world.Templates().Register("TestCharacterCreative", [](World& w) -> SceneObject& {
            SceneObject& root = w.CreateObject("TestCharacterCreative");
            root.SetTag("Player");
            return root;
        });
    }
    TemplateId character;
    TemplateId creativeCharacter;
};

TEST_F(PlayerSpawnerTest, StageLoadedSpawnsAtTheSpawnPointAndPlayerSpawnedFollowsOneFrameLater) {
    SceneObject& level = world.CreateObject("Level");
    // The level is moved off the origin and the spawn point turned, so a character left at its
    // default place or heading fails the checks below.
    level.GetTransform().SetPosition({0, 0, 100});
    SceneObject& spawnPoint = world.CreateObject("SpawnPoint", &level);
    spawnPoint.GetTransform().SetPosition({2, 0, 105});
    spawnPoint.GetTransform().SetRotation(QuatFromEuler({0, 90, 0}));
    PlayerSpawner& spawner = spawnPoint.AddComponent<PlayerSpawner>();
    spawner.SetCharTemplate(character);
    world.Tick();

    InGameEvents::Trigger(GameEventType::StageLoaded);
    // No tick lies between the event and this lookup: the spawn has to happen inside the Trigger
    // call.
    SceneObject* spawned = world.FindWithTag("Player");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Parent(), &level);
    EXPECT_NEAR(glm::distance(spawned->GetTransform().Position(), Vec3(2, 0, 105)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(spawned->GetTransform().Forward(), spawnPoint.GetTransform().Forward()), 0,
                1e-4f);
    EXPECT_EQ(log.Count(GameEventType::PlayerSpawned), 0);

    world.Tick();
    EXPECT_EQ(log.Count(GameEventType::PlayerSpawned), 1);
    // Half a second more shows that the event is raised once and not on each frame.
    world.TickSeconds(0.5f);
    EXPECT_EQ(log.Count(GameEventType::PlayerSpawned), 1);
    EXPECT_EQ(spawned->Name(), "TestCharacter");
}

TEST_F(PlayerSpawnerTest, TheCreativeBuildSpawnsItsOwnTemplate) {
    const test::SettingsCopy creative({{"GeneralSetting", {{"_isCreative", true}}}}, "player-settings");
    ASSERT_TRUE(GameSetting::LoadSettings(creative.Path()).empty());
    ASSERT_TRUE(GameSetting::General().IsCreative);
    PlayerSpawner& spawner = world.CreateObject("SpawnPoint").AddComponent<PlayerSpawner>();
    spawner.SetCharTemplate(character);
    // Both templates are set, so only the loaded creative switch can decide which name turns up.
    spawner.SetCharTemplateFB(creativeCharacter);
    InGameEvents::Trigger(GameEventType::StageLoaded);
    ASSERT_NE(spawner.Spawned(), nullptr);
    EXPECT_EQ(spawner.Spawned()->Name(), "TestCharacterCreative");
}

TEST_F(PlayerSpawnerTest, TheGroundProbeReportsTheGroundBelowOnlyOnItsLayers) {
    WorldBuilder(world).Physics();
    SceneObject& ground = world.CreateObject("Ground");
    ground.SetLayer(LayerNo::GROUND);
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height expected in
    // GroundPos.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    SceneObject& probeObject = world.CreateObject("Probe");
    GroundDetection& probe = probeObject.AddComponent<GroundDetection>();
    // The ray starts 0.5 above the object and is 1.5 long, so it reaches 1.0 below the object. At
    // height 0.95 it runs from 1.45 down to -0.05 and hits the top at 0; at 1.5 it ends at 0.5 and
    // misses.
    probe.SetRayStartPosOffset(0.5f);
    probe.SetRayDistance(1.5f);
    const struct {
        const char* name;
        float height;
        uint32_t layers;
        bool onGround;
    } cases[] = {
        {"standing", 0, LayerMaskNo::GROUND, true},
        {"just in reach", 0.95f, LayerMaskNo::GROUND, true},
        {"too high", 1.5f, LayerMaskNo::GROUND, false},
        {"other layers", 0, LayerMaskNo::PLAYER, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probeObject.GetTransform().SetPosition({1, c.height, 2});
        probe.SetGroundLayer(c.layers);
        world.Tick();
        EXPECT_EQ(probe.OnGround(), c.onGround);
        EXPECT_EQ(probe.ExistsGround(), c.onGround);
        // The same probe serves all cases, and the misses follow the hits, so a position or normal
        // kept from an earlier hit would show up here.
        EXPECT_NEAR(glm::distance(probe.GroundPos(), c.onGround ? Vec3(1, 0, 2) : Vec3(0)), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(probe.GroundNormal(), c.onGround ? VEC3_UP : Vec3(0)), 0, 1e-4f);
    }
}

TEST_F(PlayerSpawnerTest, LocalGravityAcceleratesEveryBodyAlikeWhileSwitchedOn) {
    WorldBuilder(world).Physics();
    const struct {
        float mass;
        bool use;
        // Gravity times time, whatever the mass: -10 * 0.5 = -5 for mass 1 and mass 8 alike.
        float velocityAfterHalfSecond;
    } cases[] = {{1, true, -5}, {8, true, -5}, {8, false, 0}};
    for (const auto& c : cases) {
        SceneObject& body = world.CreateObject("Body");
        body.GetTransform().SetPosition({0, 50, 0});
        LocalGravity* gravity = nullptr;
        RigidBody* rb = nullptr;
        {
            World::BuildScope build(world);
            body.AddComponent<SphereCollider>();
            rb = &body.AddComponent<RigidBody>();
            rb->SetMass(c.mass);
            rb->SetUseGravity(false); // only the local gravity pulls
            gravity = &body.AddComponent<LocalGravity>();
            gravity->SetGravity(-10);
            gravity->UseGravity = c.use;
        }
        world.TickSeconds(0.5f);
        EXPECT_NEAR(rb->Velocity().y, c.velocityAfterHalfSecond, 0.25f) << c.mass << " " << c.use;
        // Each case starts at the same point, so the old body has to go before the next sphere is
        // put there.
        world.Remove(body);
        world.Tick();
    }
}

} // namespace
} // namespace crowdrig

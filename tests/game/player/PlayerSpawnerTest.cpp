#include "game/player/PlayerSpawner.h"

#include "PlayerFixture.h"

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
    }
    TemplateId character;
};

TEST_F(PlayerSpawnerTest, StageLoadedSpawnsAtTheSpawnPointAndPlayerSpawnedFollowsOneFrameLater) {
    SceneObject& level = world.CreateObject("Level");
    level.GetTransform().SetPosition({0, 0, 100});
    SceneObject& spawnPoint = world.CreateObject("SpawnPoint", &level);
    spawnPoint.GetTransform().SetPosition({2, 0, 105});
    spawnPoint.GetTransform().SetRotation(QuatFromEuler({0, 90, 0}));
    PlayerSpawner& spawner = spawnPoint.AddComponent<PlayerSpawner>();
    spawner.SetCharTemplate(character);
    world.Tick();

    InGameEvents::Trigger(GameEventType::StageLoaded);
    SceneObject* spawned = world.FindWithTag("Player");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Parent(), &level);
    EXPECT_NEAR(glm::distance(spawned->GetTransform().Position(), Vec3(2, 0, 105)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(spawned->GetTransform().Forward(), spawnPoint.GetTransform().Forward()), 0,
                1e-4f);
    EXPECT_EQ(log.Count(GameEventType::PlayerSpawned), 0);

    world.Tick();
    EXPECT_EQ(log.Count(GameEventType::PlayerSpawned), 1);
    world.TickSeconds(0.5f);
    EXPECT_EQ(log.Count(GameEventType::PlayerSpawned), 1);
}

} // namespace
} // namespace crowdrig

/*
 * Checks where the build area ends up once the stage has loaded: on the player's vehicle after the
 * player has spawned, or under the mount's own object when no player turns up. The fixture loads
 * settings and part sets before it builds the scene, and the tests then drive the mount only
 * through game events and simulated time.
 */
#include "content/vehicle/BuildAreaMount.h"
#include "content/vehicle/VehicleContent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/TagName.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/BuildArea.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

class BuildAreaMountTest : public ::testing::Test {
protected:
    void SetUp() override {
        WorldBuilder(world).Physics();
        TweenSystem::Of(world);
        const std::filesystem::path assets = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets";
        // Both loaders return a list that is empty on success. A failed ASSERT here leaves SetUp,
        // and gtest then skips the test body.
        ASSERT_TRUE(GameSetting::LoadSettings(assets).empty());
        ASSERT_TRUE(LoadVehiclePartSets(world, assets).empty());
        RegisterVehicleTemplates(world);
        BuildVehicleInMainScene(world);
        world.Tick();
    }

    World world;
    GameWorld::Binding binding{world};
};

TEST_F(BuildAreaMountTest, TheBuildAreaRidesOnThePlayersVehicle) {
    SceneObject& player = world.CreateObject("Player");
    player.SetTag(std::string(TagName::PLAYER));
    SceneObject& vehicle = world.CreateObject("PlayerVehicle", &player);
    InGameEvents::Trigger(GameEventType::StageLoaded);
    world.Tick();
    EXPECT_EQ(BuildArea::Find(world), nullptr) << "waits for the player";
    InGameEvents::Trigger(GameEventType::PlayerSpawned);
    world.TickSeconds(0.2f);
    BuildArea* area = BuildArea::Find(world);
    ASSERT_NE(area, nullptr);
    // The parent tells the two outcomes apart: without a player it would be the mount's own
    // object.
    EXPECT_EQ(area->Owner().Parent(), &vehicle);
    EXPECT_FALSE(area->SupplyParts().empty()) << "the supply generated its parts";
    EXPECT_EQ(world.FindAllComponents<BuildArea>().size(), 1u) << "mounted once";
}

TEST_F(BuildAreaMountTest, WithoutAPlayerItStandsOnItsOwn) {
    InGameEvents::Trigger(GameEventType::StageLoaded);
    // The extra 0.1 s carries the clock clearly past the wait.
    world.TickSeconds(BuildAreaMount::NO_PLAYER_WAIT + 0.1f);
    BuildArea* area = BuildArea::Find(world);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Owner().Parent()->Name(), "BuildAreaMount");
}

} // namespace
} // namespace crowdrig

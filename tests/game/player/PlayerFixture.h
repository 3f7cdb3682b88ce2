#pragma once
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerMovement.h"
#include "game/settings/GameSetting.h"
#include "tests/support/GameEventLog.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace crowdrig {

using test::GameEventLog;

/// A headless world on a 1,000 pixel wide screen with the shipped settings, a scripted finger,
/// the input manager and the tween system.
class PlayerFixture : public ::testing::Test {
protected:
    static constexpr float SCREEN_WIDTH = 1000;

    PlayerFixture() : world(Config()) {
        test::LoadSettingsOrFail();
        pointer = &test::AddScriptedPointer(world);
        WorldBuilder(world).Tweens();
        ui = &WorldBuilder(world).Ui();
        world.CreateObject("InputManager").AddComponent<InputManager>();
    }

    static WorldConfig Config() { return test::ScreenConfig({SCREEN_WIDTH, 1600}); }

    /// A character root with its movement and a vehicle child (at `vehicleAt` in the root's
    /// space), as the template builds it.
    PlayerCore& MakeCharacter(const Vec3& at = Vec3(0), const Vec3& vehicleAt = Vec3(0)) {
        World::BuildScope build(world);
        SceneObject& root = world.CreateObject("Player");
        root.SetTag("Player");
        root.GetTransform().SetPosition(at);
        SceneObject& vehicle = world.CreateObject("Vehicle", &root);
        vehicle.GetTransform().SetLocalPosition(vehicleAt);
        root.AddComponent<PlayerMovement>().SetPlayerVehicle(&vehicle);
        return root.AddComponent<PlayerCore>();
    }
    void TickUntilIdle() { test::RunFinger(world, *pointer); }

    World world;
    GameWorld::Binding binding{world};
    ScriptedPointer* pointer = nullptr;
    UiSystem* ui = nullptr;
    GameEventLog log;
};

} // namespace crowdrig

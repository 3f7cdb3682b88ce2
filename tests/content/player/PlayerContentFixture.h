#pragma once
#include "content/player/PlayerContent.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/TagName.h"
#include "game/settings/GameSetting.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace crowdrig {

/// The player's content in a world with the shipped settings: the launch and main scene pieces
/// built, the main camera in place, nothing spawned yet.
class PlayerContentFixture : public ::testing::Test {
protected:
    void Build(World& world) {
        test::LoadSettingsOrFail();
        pointer = &test::AddScriptedPointer(world);
        WorldBuilder(world).Physics();
        WorldBuilder(world).Tweens();
        WorldBuilder(world).Cameras();
        RegisterPlayerTemplates(world);
        World::BuildScope build(world);
        SceneObject& main = world.CreateObject("Main Camera");
        main.SetTag(std::string(TagName::MAIN_CAMERA));
        main.AddComponent<Camera>().SetFieldOfView(55);
        main.AddComponent<CameraBrain>();
        BuildPlayerInLaunchScene(world);
        BuildPlayerInMainScene(world);
    }

    ScriptedPointer* pointer = nullptr;
};

} // namespace crowdrig

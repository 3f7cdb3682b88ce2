/*
 * Checks the player's content without drawing it: what is spawned when a stage loads, which camera
 * is live, and how quality levels change the character. The world is filled by `Build` before each
 * test, but the character appears only after the StageLoaded event and some ticks. The quality
 * test instantiates the character's template directly instead.
 */
#include "PlayerContentFixture.h"

#include "engine/anim/AnimationController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/camera/AutoQuality.h"
#include "game/camera/VirtualCameraController.h"
#include "game/core/LayerNo.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerMovement.h"
#include "game/vehicle/WheelController.h"
#include "game/vehicle/WiperSpikePlane.h"

namespace crowdrig {
namespace {

// Members are initialised before the constructor's body runs, so `world` exists and is bound by
// the time `Build` fills it. Each test gets a new world.
class PlayerContentTest : public PlayerContentFixture {
protected:
    PlayerContentTest() { Build(world); }
    World world;
    GameWorld::Binding binding{world};
};

TEST_F(PlayerContentTest, TheSpawnedCharacterDrivesItsVehicleAndTheCamerasFrameIt) {
    world.Tick();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    world.TickSeconds(0.2f);

    SceneObject* player = world.FindWithTag(TagName::PLAYER);
    ASSERT_NE(player, nullptr);
    PlayerCore* core = player->GetComponent<PlayerCore>();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(core->PlayerVehicle(), nullptr);
    SceneObject& vehicle = core->PlayerVehicle()->Owner();
    EXPECT_EQ(vehicle.Name(), PLAYER_VEHICLE_NAME);
    EXPECT_EQ(vehicle.GetComponentsInChildren<WheelController>().size(), 4u);
    EXPECT_NE(vehicle.GetComponentInChildren<WiperSpikePlane>(), nullptr);
    bool collectsCoins = false;
    for (Collider* c : vehicle.GetComponentsInChildren<Collider>()) {
        // One collider must meet both conditions; a trigger on another layer or a solid collider
        // on the player's layer does not count.
        collectsCoins |= c->Owner().Layer() == LayerNo::PLAYER && c->IsTrigger();
    }
    EXPECT_TRUE(collectsCoins);

    // The character model's animator was found and shows the idle state.
    PlayerAnimation* animation = player->GetComponent<PlayerAnimation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->Animator(), nullptr);
    EXPECT_TRUE(animation->Animator()->GetBool("Idle"));

    // The build camera is live, follows the player and sees it in the lower half of the screen.
    auto* controller = world.FindFirstComponent<VirtualCameraController>();
    ASSERT_NE(controller, nullptr);
    VirtualCamera* build = controller->BuildPhaseCam();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->Follow(), player);
    CameraBrain* brain = world.FindFirstComponent<CameraBrain>();
    EXPECT_EQ(brain->LiveCamera(), build);
    const Transform& eye = brain->Owner().GetTransform();
    const Vec3 toPlayer = glm::normalize(player->GetTransform().Position() - eye.Position());
    // Both vectors have length one, so the dot product is the cosine of the angle between them:
    // above 0.9 means within about 26 degrees of the view's centre.
    EXPECT_GT(glm::dot(toPlayer, eye.Forward()), 0.9f); // well inside the view
    EXPECT_LT(glm::dot(toPlayer, eye.Up()), 0);         // below the middle

    // The start blends to the playing camera, which follows the same player.
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    // The wait must outlast the blend, since the live camera is compared right after it.
    world.TickSeconds(0.6f);
    EXPECT_EQ(brain->LiveCamera(), controller->PlayingCam());
    EXPECT_EQ(controller->PlayingCam()->Follow(), player);
}

TEST_F(PlayerContentTest, TheInputManagerOutlivesTheMainScene) {
    EXPECT_TRUE(InputManager::Instance() != nullptr);
    // No scene is unloaded here; the test relies on the persistent flag of the manager's object.
    EXPECT_TRUE(InputManager::Instance()->Owner().IsPersistent());
}

TEST_F(PlayerContentTest, QualityLevelsThinTheCharactersParticlesAndDropTheFogOnTheWeakest) {
    RenderSystem& render = WorldBuilder(world).Render(std::make_unique<NullRenderBackend>(Vec2(540, 960)));
    const TemplateId character = world.Templates().Find(PLAYER_CHARACTER_TEMPLATE);
    // Of 90 particles level 0 keeps a quarter, 22.5 rounded up to 23, and level 1 keeps half, 45.
    // Levels 2 and 3 keep them all.
    const struct {
        int level;
        int confetti; // of 90 authored
        bool fog;
    } cases[] = {{0, 23, false}, {1, 45, true}, {2, 90, true}, {3, 90, true}};
    for (const auto& c : cases) {
        AutoQuality::SetQualityLevel(world, c.level, true);
        // Spawned after the level is set, because the burst count is read from this new instance.
        SceneObject& spawned = world.Instantiate(character);
        SceneObject* confetti = spawned.FindChild("FallingConfettiEffect");
        ASSERT_NE(confetti, nullptr);
        EXPECT_EQ(confetti->GetComponent<ParticleSystem>()->Settings().burstCount, c.confetti) << c.level;
        EXPECT_EQ(render.Settings().fogEnabled, c.fog) << c.level;
        // Removed and ticked away so that the next level starts without this character.
        world.Remove(spawned);
        world.Tick();
    }
    // The quality level is reached through static functions and not held by this world, so it is
    // put back for the tests that follow.
    AutoQuality::Reset();
}

} // namespace
} // namespace crowdrig

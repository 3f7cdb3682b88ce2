/*
 * Runs a battle area for a little over a second in a window on SDL's offscreen video driver and
 * saves one frame as a PNG. Settings, physics, tweens, rendering and templates go into the world
 * first, then the scenery and the area, which is activated after the start event. One enemy is
 * then put down, a camera is added and the frame is captured. The checks cover the enemy count,
 * the capture, the file and the triangle count, not exact pixels. Without a window or GL backend
 * the test skips instead of failing.
 */
#include "content/battle/BattleContent.h"
#include "content/battle/BattleContentLayout.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/battle/BattleArea.h"
#include "game/battle/EnemyCore.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/settings/GameSetting.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <filesystem>

namespace crowdrig {
namespace {

/// A battle area as the player sees it from the playing camera a moment after its phase began:
/// a boss with its crown, a wedge of red fighters, walls with their numbers.
TEST(BattleScreenshot, AreaWithItsEnemiesFromThePlayingCamera) {
    // SDL reads this hint when its video subsystem starts, so it has to be set before the window
    // is created.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::string error;
    auto window = Window::Create({.visible = false}, error);
    if (window == nullptr) {
        GTEST_SKIP() << error;
    }
    auto backend = GlRenderBackend::Create(*window, error);
    if (backend == nullptr) {
        GTEST_SKIP() << error;
    }
    const std::filesystem::path assets = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets";
    {
        // The world lives in an inner block so that it ends before the window is reset below. The
        // backend is moved into it, and GL resources can only be released while their context
        // still exists.
        World world;
        GameWorld::Binding binding(world);
        ASSERT_TRUE(GameSetting::LoadSettings(assets).empty());
        WorldBuilder(world).Physics();
        TweenSystem::Of(world);
        RenderSystem& render = WorldBuilder(world).Render(std::move(backend));
        RenderSettings& look = render.Settings();
        look.skyTop = Color::FromHex(0x5EB8FF);
        look.skyEquator = Color::FromHex(0xCDEBFF);
        look.skyBottom = Color::FromHex(0xFFF4E0);
        look.ambientColor = Color::FromHex(0x56657A);
        look.lightColor = Color::FromHex(0xFFF1DC);
        look.fogEnabled = true;
        look.fogColor = Color::FromHex(0xCDEBFF);
        look.fogStart = 25;
        look.fogEnd = 70;
        ASSERT_TRUE(RegisterBattleTemplates(world, assets).empty());

        SceneObject& ground = world.CreateObject("Ground");
        ground.AddComponent<MeshRenderer>(MeshBuilder::Plane(Vec2(60, 120)),
                                          std::make_shared<Material>(Color::FromHex(0x9BDB6F)));
        SceneObject& lane = world.CreateObject("Lane");
        // Raised by 0.01 because two planes at the same height would flicker through each other.
        lane.GetTransform().SetPosition(Vec3(0, 0.01f, 20));
        lane.AddComponent<MeshRenderer>(MeshBuilder::Plane(Vec2(10, 120)),
                                        std::make_shared<Material>(Color::FromHex(0xF2E3C4)));
        for (float side : {-1.0f, 1.0f}) {
            SceneObject& edge = world.CreateObject("Edge");
            // Taken as full widths, the strip covers 5.0 to 5.6 on each side (5.3 ± 0.3), starting
            // where the 10 wide lane ends. A height of 0.1 is half its 0.2 thickness, so it rests
            // on the ground.
            edge.GetTransform().SetPosition(Vec3(side * 5.3f, 0.1f, 20));
            edge.AddComponent<MeshRenderer>(MeshBuilder::Box(Vec3(0.6f, 0.2f, 120)),
                                            std::make_shared<Material>(Color::FromHex(0x6FB04A)));
        }

        BattleArea* area = nullptr;
        {
            // The boss flag and the template list are set before this scope closes and before the
            // first tick, so the area is fully configured when the world first runs.
            World::BuildScope scope(world);
            SceneObject& object = world.CreateObject("BattleArea");
            object.GetTransform().SetPosition(Vec3(0, 0, 4));
            area = &object.AddComponent<BattleArea>();
            area->SetExistsBoss(true);
            const TemplateId content = world.Templates().Find("BattleBoss02");
            ASSERT_TRUE(content);
            area->SetBossBattleContentTemplates({content});
        }
        world.Tick();
        InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
        area->ActivateArea();
        world.TickSeconds(0.8f);
        EXPECT_GT(area->EnemyNum(), 5);
        // One fighter down at the back, so the corpse colour and ragdoll are in the picture.
        EnemyCore& front = *area->Enemies().back();
        front.ApplyDamage(100);
        front.Death();
        world.TickSeconds(0.4f);

        SceneObject& eye = world.CreateObject("Camera");
        auto& camera = eye.AddComponent<Camera>();
        camera.SetFieldOfView(55);
        eye.GetTransform().SetPosition(Vec3(0, 7.5f, 1.0f));
        eye.GetTransform().LookAt(Vec3(0, 0, 13.5f));

        // Capturing is switched on one tick before the request. The request itself draws nothing:
        // the tick after it renders the frame, so size, file and statistics are checked only then.
        render.SetCaptureFrames(true);
        world.Tick();
        const std::filesystem::path file = std::filesystem::path(BATTLE_SHOT_DIR) / "battle-area-enemies.png";
        render.RequestScreenshot(file);
        world.Tick();
        ASSERT_GT(render.CapturedSize().x, 0);
        EXPECT_TRUE(std::filesystem::exists(file));
        // An almost empty picture would also produce a file; the triangle floor catches that.
        EXPECT_GT(render.LastFrameStats().triangles, 3000);
    }
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace
} // namespace crowdrig

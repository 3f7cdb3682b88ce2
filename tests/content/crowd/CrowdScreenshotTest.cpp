/*
 * Sends 120 crowd members at 15 enemies, stops the fight after 0.9 seconds and saves what a camera
 * above and behind the crowd sees. Enemies are spawned and started first, because each member is
 * handed the list of them when it starts. Besides the capture size and the file, the test samples
 * the pixels to make sure that the crowd's blue is really visible. It skips if no window can be
 * opened.
 */
#include "content/battle/BattleContent.h"
#include "content/crowd/CrowdContent.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/battle/EnemyCore.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/crowd/CrowdPlayerCore.h"
#include "game/settings/GameSetting.h"
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace crowdrig {
namespace {

/// A stream of blue fighters, a few big ones among them, running at a wedge of red enemies, seen
/// from above and behind as the playing camera sees a battle.
TEST(CrowdScreenshot, BlueCrowdRunningAtTheEnemies) {
    test::ScreenshotWindow screen;
    if (!screen.IsOpen()) {
        GTEST_SKIP() << screen.Error();
    }
    {
        // The inner block ends the world while the screen behind its render system still exists.
        World world;
        GameWorld::Binding binding(world);
        ASSERT_TRUE(GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets").empty());
        ApplyCrowdLayerCollisions(WorldBuilder(world).Physics().Layers());
        TweenSystem::Of(world);
        RenderSystem& render = screen.AddRenderSystem(world);
        RenderSettings& look = render.Settings();
        test::ApplyMeadowSky(look);
        look.ambientColor = Color::FromHex(0x56657A);
        look.lightColor = Color::FromHex(0xFFF1DC);
        RegisterCrowdTemplates(world);
        RegisterBattleTemplates(world);
        BuildCrowdInLaunchScene(world);
        world.CreateObject("Ground").AddComponent<MeshRenderer>(
            MeshBuilder::Plane(Vec2(60, 120)), std::make_shared<Material>(Color::FromHex(0x9BDB6F)));
        world.Tick();
        InGameEvents::Trigger(GameEventType::StageLoaded);

        std::vector<Handle<EnemyCore>> enemies;
        for (int i = 0; i < 15; ++i) {
            // Three rows of five: x runs from -2.8 to 2.8 and z is 12, 13.4 or 14.8.
            const Vec3 at{(i % 5) * 1.4f - 2.8f, 0, 12 + (i / 5) * 1.4f};
            SceneObject& e = world.Instantiate(world.Templates().Find(CROWD_ENEMY_TEMPLATE), at,
                                               QuatFromEuler({0, 180, 0}));
            enemies.emplace_back(e.GetComponent<EnemyCore>());
        }
        // One tick passes between spawning the enemies and starting them, so they have been
        // through a world update before they act.
        world.Tick();
        for (const Handle<EnemyCore>& e : enemies) {
            e->StartAction();
        }
        for (int i = 0; i < 120; ++i) {
            // Twelve members form a row, so i % 12 == 0 picks the first of each: ten big fighters
            // down the column at x = -3.3 and 110 small ones beside them.
            const char* name = i % 12 == 0 ? BIG_CROWD_MEMBER_TEMPLATE : SMALL_CROWD_MEMBER_TEMPLATE;
            const Vec3 at{(i % 12) * 0.6f - 3.3f, 0, (i / 12) * 0.7f};
            SceneObject& m = world.Instantiate(world.Templates().Find(name), at, QUAT_IDENTITY);
            // The list is complete before its address is handed out, and it has to outlive the
            // ticks below.
            m.GetComponent<CrowdPlayerCore>()->StartAction(&enemies);
        }
        world.TickSeconds(0.9f);

        SceneObject& eye = world.CreateObject("Camera");
        eye.AddComponent<Camera>().SetFieldOfView(55);
        eye.GetTransform().SetPosition(Vec3(0, 6.5f, -2));
        eye.GetTransform().LookAt(Vec3(0, 0, 10));
        render.SetCaptureFrames(true);
        world.Tick();
        const std::filesystem::path file = std::filesystem::path(CROWD_SHOT_DIR) / "crowd-running.png";
        render.RequestScreenshot(file);
        // This tick renders the requested frame; the file and the captured pixels are read after
        // it.
        world.Tick();
        ASSERT_GT(render.CapturedSize().x, 0);
        EXPECT_TRUE(std::filesystem::exists(file));
        // The crowd's blue covers a good part of the picture.
        int blue = 0;
        const int width = static_cast<int>(render.CapturedSize().x);
        const int height = static_cast<int>(render.CapturedSize().y);
        // Looking at every second pixel in both directions visits about a quarter of the picture.
        for (int y = 0; y < height; y += 2) {
            for (int x = 0; x < width; x += 2) {
                const Color c = render.CapturedPixel(x, y);
                // Blue has to be strong and clearly ahead of green, with little red. A pixel of
                // (0.2, 0.5, 0.95) counts, while the unlit ground colour, with blue near 0.44,
                // does not.
                blue += c.b > 0.55f && c.r < 0.45f && c.g < 0.65f && c.b > c.g + 0.2f ? 1 : 0;
            }
        }
        // The division by 4 matches the sampling and the one by 100 takes one percent: a 1280 by
        // 720 picture needs more than 2304 blue samples.
        EXPECT_GT(blue, width * height / 4 / 100) << "at least 1 % of the picture is crowd blue";
    }
}

} // namespace
} // namespace crowdrig

/*
 * Poses six humanoids in one picture: three small crowd members, an enemy, a boss and a player. A
 * table gives each one its options and place; the loop builds the model, sets its animation flags
 * and moves its controller to a different point in time. A shared run of 0.4 seconds follows
 * before the frame is captured and checked for size, file and triangle count. If no window can be
 * opened, the test skips.
 */
#include "content/characters/HumanoidFactory.h"
#include "content/characters/HumanoidGraphs.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/HumanoidGround.h"
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace crowdrig {
namespace {

TEST(HumanoidScreenshot, VariantsMidRun) {
    // Declared before the world, so it is destroyed after it: the render system made from this
    // screen goes first.
    test::ScreenshotWindow screen;
    if (!screen.IsOpen()) {
        GTEST_SKIP() << screen.Error();
    }
    World world;
    RenderSystem& render = screen.AddRenderSystem(world);
    test::ApplyMeadowSky(render.Settings());
    render.Settings().ambientColor = Color::FromHex(0x8FA8C8);

    test::AddHumanoidGround(world);

    struct Placed {
        HumanoidOptions options;
        Vec3 position;
    };
    const auto small = HumanoidProportions::SmallCrowd();
    const auto enemy = HumanoidProportions::Enemy();
    const auto boss = HumanoidProportions::Boss();
    const auto player = HumanoidProportions::Player();
    const Color blue = Color::FromHex(0x2F7DF6);
    const Color red = Color::FromHex(0xF24B4B);
    const Placed cast[] = {
        {{"Small1", small, {blue, FaceStyle::Neutral}, HumanoidGraphs::CrowdRunner(small)}, {-0.9f, 0, 1.4f}},
        {{"Small2", small, {blue, FaceStyle::Happy}, HumanoidGraphs::CrowdRunner(small)}, {-0.3f, 0, 1.8f}},
        {{"Small3",
          small,
          {Color::FromHex(0x1F5FD1), FaceStyle::Surprised},
          HumanoidGraphs::CrowdRunner(small)},
         {0.3f, 0, 1.4f}},
        {{"Enemy", enemy, {red, FaceStyle::Angry, true}, HumanoidGraphs::Enemy(enemy)}, {0.8f, 0, 0.4f}},
        {{"Boss",
          boss,
          {Color::FromHex(0xC9302C), FaceStyle::Angry, true, true},
          HumanoidGraphs::Enemy(boss)},
         {1.0f, 0, -1.4f}},
        {{"Player", player, {Color::FromHex(0xFFD60A), FaceStyle::Happy}, HumanoidGraphs::Player(player)},
         {-1.1f, 0, -0.6f}},
    };
    int index = 0;
    for (const Placed& p : cast) {
        SceneObject& model = HumanoidFactory::Build(world, p.options);
        model.GetTransform().SetPosition(p.position);
        // The yaw falls by 8 degrees per model, from 20 for the first through -4 for the enemy
        // (index 3) to -20 for the player (index 5), which fans the group out.
        model.GetTransform().SetEulerAngles({0, 20.0f - 8.0f * static_cast<float>(index), 0});
        auto* controller = model.GetComponent<AnimationController>();
        // The name in the options decides which flags are set, so renaming a table entry silently
        // leaves that model in its graph's starting state. Small members match neither test.
        if (p.options.name == "Enemy" || p.options.name == "Boss") {
            controller->SetBool("Idle", false);
            controller->SetBool("Running", true);
        }
        if (p.options.name == "Player") {
            controller->SetBool("UpperBodyChopping", true);
        }
        // Evaluated after the flags, so they already count in this step. The offsets run from 0 to
        // 0.35 seconds.
        controller->Evaluate(0.07f * static_cast<float>(index)); // each at its own phase
        ++index;
    }

    SceneObject& eye = world.CreateObject("Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(50);
    eye.GetTransform().SetPosition({0, 2.6f, 7.5f});
    eye.GetTransform().LookAt({0, 0.9f, 0});

    render.SetCaptureFrames(true);
    world.TickSeconds(0.4f);
    const auto file = test::ScreenshotWindow::ShotFile("humanoids-mid-run.png");
    // The file is written by the next tick, not by this call, so the checks have to follow that
    // tick.
    render.RequestScreenshot(file);
    world.Tick();
    ASSERT_GT(render.CapturedSize().x, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(render.LastFrameStats().triangles, 2000);
}

} // namespace
} // namespace crowdrig

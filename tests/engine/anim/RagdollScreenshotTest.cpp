/*
 * Renders two humanoids thrown down as ragdolls beside a third that keeps running, and checks that
 * a picture of them is written. The whole cast is built and animated for a quarter second before
 * the two fallers are activated, then 2.5 seconds pass so they can settle before the camera is
 * added. The asserts look at the size of the capture and the presence of the file, not at its
 * pixels.
 */
#include "RagdollTestRig.h"

#include "content/characters/HumanoidFactory.h"
#include "content/characters/HumanoidGraphs.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"
#include "tests/support/HumanoidGround.h"
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace crowdrig {
namespace {

TEST(RagdollScreenshot, FallenHumanoids) {
    test::ScreenshotWindow screen;
    // Where no window can be opened there is nothing to draw on, so the test reports the reason
    // and is skipped instead of failing.
    if (!screen.IsOpen()) {
        GTEST_SKIP() << screen.Error();
    }
    World world;
    WorldBuilder(world).Physics();
    RenderSystem& render = screen.AddRenderSystem(world);
    test::ApplyMeadowSky(render.Settings());
    render.Settings().ambientColor = Color::FromHex(0x8FA8C8);

    test::AddHumanoidGround(world);
    SceneObject& floor = world.CreateObject("Floor");
    // A box 1 high centred at -0.5 has its top at y = 0, the height at which the cast is placed.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({12, 1, 12});

    // One enemy pushed back mid-run, one boss pushed sideways, one enemy still running.
    struct Placed {
        const char* name;
        HumanoidProportions proportions;
        Color color;
        Vec3 position;
        Vec3 push;
        bool fall;
    };
    const Placed cast[] = {
        {"Enemy",
         HumanoidProportions::Enemy(),
         Color::FromHex(0xF24B4B),
         {-0.9f, 0, 0.6f},
         {0, 0.5f, -1.5f},
         true},
        {"Boss",
         HumanoidProportions::Boss(),
         Color::FromHex(0xC9302C),
         {0.6f, 0, -0.5f},
         {0.3f, 0.5f, 0.5f},
         true},
        {"Runner", HumanoidProportions::Enemy(), Color::FromHex(0xF24B4B), {-0.1f, 0, 1.8f}, {}, false},
    };
    // Pairs each faller with its push, so that activation can wait until the whole cast stands and
    // runs.
    std::vector<std::pair<Ragdoll*, Vec3>> falls;
    for (const Placed& p : cast) {
        SceneObject& model = HumanoidFactory::Build(
            world,
            {p.name, p.proportions, {p.color, FaceStyle::Angry}, HumanoidGraphs::Enemy(p.proportions)});
        model.GetTransform().SetPosition(p.position);
        auto* controller = model.GetComponent<AnimationController>();
        controller->SetBool("Idle", false);
        controller->SetBool("Running", true);
        // The runner gets a ragdoll too but is not added to the falls, so its bodies are never
        // activated.
        auto& ragdoll = model.AddComponent<Ragdoll>();
        ragdoll.Build(*model.GetComponent<Skeleton>(), test::HumanoidRagdollBones(p.proportions), 40);
        if (p.fall) {
            falls.emplace_back(&ragdoll, p.push);
        }
    }
    // The controllers need some frames to move from the bind pose into the run, or the bodies
    // would come loose from a stiff stance.
    world.TickSeconds(0.25f);
    for (auto& [ragdoll, push] : falls) {
        ragdoll->Activate(push, ForceMode::VelocityChange);
    }
    world.TickSeconds(2.5f);

    SceneObject& eye = world.CreateObject("Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(50);
    eye.GetTransform().SetPosition({0, 4.0f, 7.0f});
    eye.GetTransform().LookAt({0, 0.2f, 0.3f});

    render.SetCaptureFrames(true);
    // One frame runs with capturing on before the picture is asked for, and the request is
    // followed by another tick, because the file is looked for after a drawn frame.
    world.Tick();
    const auto file = test::ScreenshotWindow::ShotFile("ragdolls-fallen.png");
    render.RequestScreenshot(file);
    world.Tick();
    ASSERT_GT(render.CapturedSize().x, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
}

} // namespace
} // namespace crowdrig

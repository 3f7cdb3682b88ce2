/*
 * Builds a main camera, its brain and two pairs of virtual cameras in a headless world, then
 * drives them with game events and ticks. The parameter of the rig test decides which pair must
 * take part, and the other pair has to stay inactive throughout. Events act inside the Trigger
 * call, so active flags and targets are checked straight after it, while the brain's live camera
 * is checked after a tick. A separate test gives a movable area its own small rig and checks when
 * it starts to follow a camera and on which axes.
 */
#include "engine/render/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/WorldBuilder.h"
#include "game/camera/AutoQualityCamera.h"
#include "game/camera/CameraMovableArea.h"
#include "game/camera/VirtualCameraController.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/player/PlayerCore.h"
#include "game/settings/GameSetting.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/SettingsCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

namespace crowdrig {
namespace {

/// Runs `check` when SuccessCameraInit is raised.
class CameraInitProbe final : public IEventSubscribable<GameEventType> {
public:
    // Subscribing uses the bus of the bound world, so a probe has to be created while a
    // GameWorld::Binding is alive.
    CameraInitProbe() { InGameEvents::Subscribe(this); }
    ~CameraInitProbe() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(GameEventType type) override {
        if (type == GameEventType::SuccessCameraInit) {
            // Counted even when no check is set, so a test can prove that the event came and its
            // check really ran.
            ++raised;
            if (check) {
                check();
            }
        }
    }
    int raised = 0;
    std::function<void()> check;
};

/// The main camera with its brain and the four virtual cameras of the two modes.
class CameraRigTest : public ::testing::TestWithParam<bool> {
protected:
    CameraRigTest() {
        // The settings copy is made only for the creative run. In the normal run the optional
        // stays empty and the shipped assets are loaded as they are.
        if (GetParam()) {
            creativeSettings.emplace(test::SettingsChanges{{"GeneralSetting", {{"_isCreative", true}}}},
                                     "camera-settings");
        }
        // Settings belong to the bound world and decide which pair the controller uses, so they
        // are loaded before any camera component exists. The binding member is already in place by
        // the time this body runs.
        test::LoadSettingsOrFail(creativeSettings ? creativeSettings->Path() : test::ShippedAssets());
        WorldBuilder(world).Cameras();
        World::BuildScope build(world);
        SceneObject& main = world.CreateObject("Main Camera");
        brain = &main.AddComponent<CameraBrain>();
        main.AddComponent<Camera>();
        SceneObject& rig = world.CreateObject("Cameras");
        rig.AddComponent<AutoQualityCamera>();
        buildProd = &MakeCamera(rig, "BuildProd", {0, 10, -10});
        playingProd = &MakeCamera(rig, "PlayingProd", {0, 6, -14});
        buildCreative = &MakeCamera(rig, "BuildCreative", {4, 12, -8});
        playingCreative = &MakeCamera(rig, "PlayingCreative", {-4, 5, -12});
        controller = &rig.AddComponent<VirtualCameraController>();
        controller->SetCameras({brain, buildProd, playingProd, buildCreative, playingCreative});
    }

    VirtualCamera& MakeCamera(SceneObject& parent, const char* name, Vec3 position) {
        SceneObject& o = world.CreateObject(name, &parent);
        o.GetTransform().SetPosition(position);
        VirtualCamera& cam = o.AddComponent<VirtualCamera>();
        // Each lens starts at 2000 and is later expected to hold
        // AutoQualityCamera::FAR_CLIP_PLANE, which nothing in the test writes itself.
        cam.MutableLens().farClip = 2000;
        return cam;
    }
    // The brain sits on the "Main Camera" object, so this is the position that is actually
    // rendered from, not that of a virtual camera.
    Vec3 MainPosition() const { return brain->Owner().GetTransform().Position(); }

    std::optional<test::SettingsCopy> creativeSettings;
    World world;
    // Declared after the world so that it is destroyed first; a binding must not outlast the world
    // it points to.
    GameWorld::Binding binding{world};
    // These pointers are borrowed: the world owns the objects, so they hold only as long as it
    // does.
    CameraBrain* brain = nullptr;
    VirtualCamera* buildProd = nullptr;
    VirtualCamera* playingProd = nullptr;
    VirtualCamera* buildCreative = nullptr;
    VirtualCamera* playingCreative = nullptr;
    VirtualCameraController* controller = nullptr;
};

TEST_P(CameraRigTest, CutsToTheBuildCameraBindsThePlayerAndBlendsToThePlayingCameraOnStart) {
    const bool creative = GetParam();
    // With creative true, build is buildCreative and otherBuild is buildProd; with false the two
    // swap. The same goes for the playing cameras.
    VirtualCamera* build = creative ? buildCreative : buildProd;
    VirtualCamera* playing = creative ? playingCreative : playingProd;
    VirtualCamera* otherBuild = creative ? buildProd : buildCreative;
    VirtualCamera* otherPlaying = creative ? playingProd : playingCreative;
    EXPECT_EQ(controller->BuildPhaseCam(), build);
    EXPECT_EQ(controller->PlayingCam(), playing);

    // The first frame shows the build camera, with no blend.
    world.Tick();
    EXPECT_EQ(brain->LiveCamera(), build);
    EXPECT_FALSE(brain->IsBlending());
    // The four cameras stand at four different positions, so a distance near zero also tells which
    // one the main camera was moved to.
    EXPECT_NEAR(glm::distance(MainPosition(), build->GetTransform().Position()), 0, 1e-4f);
    EXPECT_FALSE(otherBuild->Owner().IsActiveSelf());
    EXPECT_FALSE(otherPlaying->Owner().IsActiveSelf());
    EXPECT_FALSE(playing->Owner().IsActiveSelf());
    EXPECT_EQ(build->GetLens().farClip, AutoQualityCamera::FAR_CLIP_PLANE);
    EXPECT_EQ(otherPlaying->GetLens().farClip, AutoQualityCamera::FAR_CLIP_PLANE); // inactive ones too

    // Both cameras of the pair follow and look at the player before SuccessCameraInit.
    SceneObject& player = world.CreateObject("Player");
    // The tag and the PlayerCore are in place before PlayerSpawned is raised, because the
    // controller binds the player while handling that event.
    player.SetTag("Player");
    PlayerCore& core = player.AddComponent<PlayerCore>();
    CameraInitProbe probe;
    // Runs in the middle of the PlayerSpawned call, at the moment SuccessCameraInit is raised.
    // Checking only after Trigger returned could not tell whether the targets were set before or
    // after that event.
    probe.check = [&] {
        for (VirtualCamera* cam : {build, playing}) {
            EXPECT_EQ(cam->Follow(), &player);
            EXPECT_EQ(cam->LookAt(), &player);
        }
        EXPECT_EQ(controller->Player(), &core);
    };
    InGameEvents::Trigger(GameEventType::PlayerSpawned);
    // Without this count the checks in the probe would pass unnoticed if the event never came.
    EXPECT_EQ(probe.raised, 1);
    EXPECT_EQ(otherBuild->Follow(), nullptr);

    // Start: a 0.5 s ease-in-out blend to the playing camera, half-way at half time.
    world.TickSeconds(0.2f);
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    EXPECT_FALSE(build->Owner().IsActiveSelf());
    EXPECT_TRUE(playing->Owner().IsActiveSelf());
    world.Tick();
    EXPECT_EQ(brain->LiveCamera(), playing);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->DefaultBlend().duration, VirtualCameraController::PLAYING_CAMERA_BLEND);
    EXPECT_EQ(brain->DefaultBlend().style, CameraBlendStyle::EaseInOut);
    // The blend is already running after the tick above, so another 0.5 s is enough to finish it.
    world.TickSeconds(0.5f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FALSE(otherPlaying->Owner().IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(NormalAndCreative, CameraRigTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // gtest appends this to the test name, so each value needs its own
                             // non-empty name without spaces.
                             return param.param ? "Creative" : "Normal";
                         });

TEST(CameraMovableAreaTest, StaysOffWhileBuildingThenTravelsWithTheCameraKeepingItsSideways) {
    World world;
    GameWorld::Binding binding(world);
    WorldBuilder(world).Physics();
    SceneObject& rig = world.CreateObject("Rig");
    rig.GetTransform().SetPosition({0, 0, 50});
    SceneObject& camObject = world.CreateObject("Cam", &rig);
    camObject.GetTransform().SetLocalPosition({1, 8, -12});
    VirtualCamera& cam = camObject.AddComponent<VirtualCamera>();
    SceneObject& areaObject = world.CreateObject("Area", &rig);
    areaObject.GetTransform().SetLocalPosition({-3, 0, 0});
    BoxCollider* box = nullptr;
    CameraMovableArea* area = nullptr;
    {
        World::BuildScope build(world);
        box = &areaObject.AddComponent<BoxCollider>();
        area = &areaObject.AddComponent<CameraMovableArea>();
        area->SetCollider(box);
        area->SetCamera(&cam);
    }
    world.TickSeconds(0.1f);
    EXPECT_FALSE(box->IsEnabled());
    EXPECT_EQ(areaObject.GetTransform().LocalPosition(), Vec3(-3, 0, 0));

    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    // Switched on inside the Trigger call, with no tick in between.
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_TRUE(area->ShouldFollowVcam());
    EXPECT_NEAR(glm::distance(areaObject.GetTransform().Position(), camObject.GetTransform().Position()), 0,
                1e-4f);

    // The start moved the area onto the camera, which also changed its x from -3 to 1. Putting -3
    // back gives it a sideways value that differs from the camera's new x of 2.
    areaObject.GetTransform().SetLocalPosition({-3, 0, 0});
    camObject.GetTransform().SetLocalPosition({2, 9, 30});
    world.Tick();
    // Height and depth come from the camera, x stays: area (-3, 0, 0) and camera (2, 9, 30) give
    // (-3, 9, 30). Both share the rig as parent, so local positions can be compared.
    EXPECT_NEAR(glm::distance(areaObject.GetTransform().LocalPosition(), Vec3(-3, 9, 30)), 0, 1e-4f);
}

} // namespace
} // namespace crowdrig

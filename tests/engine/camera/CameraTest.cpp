/*
 * Ticks a World holding virtual cameras and checks what the brain puts on the main camera:
 * position, rotation and field of view. Tests switch cameras by activity, enabled state or
 * priority, tick, and then read the result, since the output follows on a tick and not at the
 * moment of the change. Further tests cover following a target, aiming at one and shaking. Blend
 * and damping checks first tick once to settle a live camera, because the first picture is taken
 * over without any transition.
 */
#include "engine/render/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/FramingFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/world/WorldBuilder.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

/// A world with the camera system and a main camera carrying a brain and a render camera.
class Cameras : public ::testing::Test {
protected:
    Cameras() {
        WorldBuilder(world).Cameras();
        SceneObject& main = world.CreateObject("main camera");
        brain = &main.AddComponent<CameraBrain>();
        main.AddComponent<Camera>();
    }
    // Creation order matters to callers: with equal priorities, the camera activated last goes
    // live, and a new camera counts as activated.
    VirtualCamera& MakeCamera(const char* name, Vec3 position, float yaw, float fov, int priority = 10) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles({0, yaw, 0});
        VirtualCamera& camera = o.AddComponent<VirtualCamera>();
        camera.SetFieldOfView(fov);
        camera.SetPriority(priority);
        return camera;
    }
    Vec3 MainPosition() const { return brain->Owner().GetTransform().Position(); }

    World world;
    CameraBrain* brain = nullptr;
};

TEST_F(Cameras, ACutShowsTheNewCameraAtOnceAndABlendIsHalfwayAtItsMidpoint) {
    struct Case {
        CameraBlend blend;
        Vec3 positionAtQuarterSecond;
        float fovAtQuarterSecond;
    };
    // The eased case sits midway between the two cameras: x is (0 + 10) / 2 = 5 and the field of
    // view (40 + 80) / 2 = 60.
    const Case cases[] = {
        {{CameraBlendStyle::Cut, 0.5f}, {10, 0, 0}, 80},      // a cut ignores the duration
        {{CameraBlendStyle::EaseInOut, 0}, {10, 0, 0}, 80},   // a zero duration is a cut
        {{CameraBlendStyle::EaseInOut, 0.5f}, {5, 0, 0}, 60}, // ease-in-out: half at half time
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, so no live camera or blend carries over from the case
        // before.
        World local;
        WorldBuilder(local).Cameras();
        SceneObject& main = local.CreateObject("main");
        CameraBrain& b = main.AddComponent<CameraBrain>();
        Camera& lens = main.AddComponent<Camera>();
        SceneObject& buildObject = local.CreateObject("build");
        VirtualCamera& build = buildObject.AddComponent<VirtualCamera>();
        build.SetFieldOfView(40);
        SceneObject& playObject = local.CreateObject("play");
        playObject.GetTransform().SetPosition({10, 0, 0});
        playObject.GetTransform().SetEulerAngles({0, 90, 0});
        VirtualCamera& play = playObject.AddComponent<VirtualCamera>();
        play.SetFieldOfView(80);
        // Kept inactive so that the first tick has one candidate; otherwise this later camera
        // would win at once.
        playObject.SetActive(false);

        local.Tick(); // first live camera: always a cut
        ExpectNear(main.GetTransform().Position(), {0, 0, 0});

        b.SetDefaultBlend(c.blend);
        buildObject.SetActive(false);
        playObject.SetActive(true);
        // The blend starts at time zero on this tick, so the 0.25 s that follow are exactly half
        // of its 0.5 s.
        local.Tick();             // the switch
        local.TickSeconds(0.25f); // a quarter second later
        ExpectNear(main.GetTransform().Position(), c.positionAtQuarterSecond);
        EXPECT_NEAR(lens.FieldOfView(), c.fovAtQuarterSecond, 1e-3f);
        EXPECT_EQ(b.LiveCamera(), &play);
        if (c.blend.IsCut()) {
            EXPECT_FALSE(b.IsBlending());
        } else {
            // Rotation blends along with position: halfway from yaw 0 to yaw 90.
            EXPECT_NEAR(EulerFromQuat(main.GetTransform().Rotation()).y, 45, 0.1f);
            local.TickSeconds(0.25f);
            EXPECT_FALSE(b.IsBlending());
            ExpectNear(main.GetTransform().Position(), {10, 0, 0});
        }
    }
}

TEST_F(Cameras, LiveCameraIsTheHighestPriorityThenTheMostRecentlyActivated) {
    VirtualCamera& a = MakeCamera("a", {1, 0, 0}, 0, 60, 10);
    VirtualCamera& b = MakeCamera("b", {2, 0, 0}, 0, 60, 10);
    VirtualCamera& high = MakeCamera("high", {3, 0, 0}, 0, 60, 20);
    brain->SetDefaultBlend({CameraBlendStyle::Cut, 0});
    world.Tick();
    EXPECT_EQ(brain->LiveCamera(), &high);
    // Disabling the component is enough to drop out of the choice; its object stays active.
    high.SetEnabled(false);
    world.Tick();
    EXPECT_EQ(brain->LiveCamera(), &b); // b came after a
    // No tick falls between the two calls, so the activation itself must renew the order. A brain
    // that only compared states from tick to tick would miss it.
    a.Owner().SetActive(false);
    a.Owner().SetActive(true); // reactivating makes a the most recent
    world.Tick();
    EXPECT_EQ(brain->LiveCamera(), &a);
    ExpectNear(MainPosition(), {1, 0, 0});
}

TEST_F(Cameras, ABlendCutShortStartsTheNextOneFromWhatIsOnScreen) {
    MakeCamera("a", {0, 0, 0}, 0, 60);
    VirtualCamera& b = MakeCamera("b", {10, 0, 0}, 0, 60);
    b.Owner().SetActive(false);
    VirtualCamera& c = MakeCamera("c", {10, 10, 0}, 0, 60);
    c.Owner().SetActive(false);
    world.Tick();
    // Set after the first tick and linear, so half of the 1 s blend is exactly half of the 10
    // units.
    brain->SetDefaultBlend({CameraBlendStyle::Linear, 1});
    b.Owner().SetActive(true);
    world.Tick();
    world.TickSeconds(0.5f);
    const Vec3 midway = MainPosition();
    ExpectNear(midway, {5, 0, 0});
    // Switches while the first blend is still at (5, 0, 0). Starting the next one from b's own
    // position would make the picture jump to x = 10.
    c.Owner().SetActive(true);
    world.Tick(); // the new blend's first frame shows the old picture: no jump
    ExpectNear(MainPosition(), midway);
    world.TickSeconds(1);
    ExpectNear(MainPosition(), {10, 10, 0});
}

TEST_F(Cameras, FramingFollowSnapsFirstThenTrailsTheTargetWithDamping) {
    SceneObject& player = world.CreateObject("player");
    VirtualCamera& camera = MakeCamera("follow", {0, 0, 0}, 0, 60);
    camera.Owner().GetTransform().SetEulerAngles({35, 0, 0});
    FramingFollow& framing = camera.Owner().AddComponent<FramingFollow>();
    framing.SetCameraDistance(20);
    framing.SetDamping({0, 0, 1});
    camera.SetFollow(&player);
    world.Tick();
    // The follow keeps the camera's pitch and places it 20 units back from the target along its
    // view direction. The player stands at the origin, so this offset is also the expected
    // position.
    const Vec3 behind = -(QuatFromEuler({35, 0, 0}) * VEC3_FORWARD) * 20.0f;
    ExpectNear(MainPosition(), behind); // no damping on the first frame

    player.GetTransform().SetPosition({5, 0, 0}); // sideways: x is not damped
    world.Tick();
    ExpectNear(MainPosition(), behind + Vec3(5, 0, 0));

    player.GetTransform().SetPosition({5, 0, 30}); // ahead: z trails
    world.Tick();
    const Vec3 lagging = MainPosition();
    // After one tick the camera must still be more than 1 unit short of its final z.
    EXPECT_LT(lagging.z, behind.z + 30 - 1);
    world.TickSeconds(1.5f);
    // Damping closes the gap gradually, hence the wider tolerance after 1.5 s.
    ExpectNear(MainPosition(), behind + Vec3(5, 0, 30), 0.05f);
}

TEST_F(Cameras, LookAtAimTurnsTheCameraToItsTarget) {
    SceneObject& target = world.CreateObject("target");
    // Equal x and z put the target at a yaw of 45 degrees, while the camera itself starts at 0, so
    // the turn can only come from the aim.
    target.GetTransform().SetPosition({10, 0, 10});
    VirtualCamera& camera = MakeCamera("aim", {0, 0, 0}, 0, 60);
    camera.SetLookAt(&target);
    camera.SetAim(CameraAim::LookAt);
    world.Tick();
    EXPECT_NEAR(EulerFromQuat(brain->Owner().GetTransform().Rotation()).y, 45, 0.1f);
}

TEST_F(Cameras, ShakeImpulsesRattleTheOutputAndDieAwayUnlessTheSourceIsDisabled) {
    // This camera rests at the origin, so any offset of the main camera is the shake itself.
    MakeCamera("still", {0, 0, 0}, 0, 60);
    // The shake sits on an object of its own, away from both cameras, and must still reach the
    // output.
    SceneObject& rig = world.CreateObject("rig");
    CameraShake& shake = rig.AddComponent<CameraShake>();
    shake.SetDuration(0.4f);
    world.Tick();
    shake.FireImpulse();
    float peak = 0;
    // Takes the largest swing over several ticks, because a single frame may catch the shake near
    // zero.
    for (int i = 0; i < 12; ++i) {
        world.Tick();
        peak = std::max(peak, std::abs(MainPosition().y));
    }
    EXPECT_GT(peak, 0.05f);
    // 0.5 s alone outlasts the 0.4 s duration, whatever time the ticks above took.
    world.TickSeconds(0.5f);
    EXPECT_FALSE(shake.IsShaking());
    ExpectNear(MainPosition(), {0, 0, 0});

    shake.SetEnabled(false);
    shake.FireImpulse();
    // 0.1 s is well inside the 0.4 s duration, so an impulse that had been accepted would still be
    // running here.
    world.TickSeconds(0.1f);
    ExpectNear(MainPosition(), {0, 0, 0});
}

} // namespace
} // namespace crowdrig

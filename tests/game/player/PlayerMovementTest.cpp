#include "game/player/PlayerMovement.h"

#include "PlayerFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiTouch.h"

#include <functional>

namespace crowdrig {
namespace {

class PlayerMovementTest : public PlayerFixture {
protected:
    PlayerMovementTest() : core(MakeCharacter()), movement(*core.Movement()), vehicle(*core.PlayerVehicle()) {
        world.Tick();
    }
    /// A UI button in the bottom-left corner of the screen.
    void AddButton() { test::AddCornerButton(world); }

    PlayerCore& core;
    PlayerMovement& movement;
    Transform& vehicle;
};

TEST_F(PlayerMovementTest, DragsMoveTheTargetByTheScreenShareWithinTheLimit) {
    const CharacterSetting& setting = GameSetting::Character();
    const float perPixel = setting.HMoveSpeed / SCREEN_WIDTH;
    const float limit = setting.HMoveDisLimit;
    ASSERT_GT(limit, 100 * perPixel);
    ASSERT_LT(limit, 500 * perPixel);
    struct Case {
        const char* name;
        bool enabled;
        std::function<void(ScriptedPointer&)> gesture;
        float target;
    };
    const Vec2 mid{500, 800};
    const std::vector<Case> cases = {
        // A drag's every pixel counts, however frames and physics steps fall.
        {"right", true, [&](ScriptedPointer& p) { p.Drag(mid, mid + Vec2(100, 0), 7); }, 100 * perPixel},
        {"left", true, [&](ScriptedPointer& p) { p.Drag(mid, mid - Vec2(100, 0), 5); }, -100 * perPixel},
        // Up and down do not steer.
        {"up", true, [&](ScriptedPointer& p) { p.Drag(mid, mid + Vec2(0, 300), 5); }, 0},
        // Beyond the limit the target stops on it ...
        {"beyond", true, [&](ScriptedPointer& p) { p.Drag(mid, mid + Vec2(480, 0), 6); }, limit},
        // ... and a drag back leaves it at once, with no stored overshoot.
        {"back", true,
         [&](ScriptedPointer& p) {
             p.Press({10, 800});
             p.MoveTo({990, 800});
             p.MoveTo({890, 800});
             p.Release();
         },
         limit - 100 * perPixel},
        // A press that began on the UI steers nothing, however far it goes.
        {"on ui", true,
         [&](ScriptedPointer& p) {
             p.Drag({100, 100}, {900, 100}, 6);
         },
         0},
        // While movement is off, the target follows the vehicle.
        {"disabled", false, [&](ScriptedPointer& p) { p.Drag(mid, mid + Vec2(300, 0), 6); }, 0},
    };
    AddButton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vehicle.SetLocalPosition(Vec3(0));
        movement.SetEnableMovement(false);
        world.TickSeconds(0.1f);
        movement.SetEnableMovement(c.enabled);
        c.gesture(*pointer);
        TickUntilIdle();
        world.TickSeconds(0.05f);
        EXPECT_NEAR(movement.RequiredMovePos().x, c.target, 1e-4f);
        EXPECT_EQ(movement.RequiredMovePos().y, 0);
        EXPECT_EQ(movement.RequiredMovePos().z, 0);
    }
}

TEST_F(PlayerMovementTest, AStillFingerKeepsTheTargetWhileTheVehicleEasesTowardIt) {
    movement.SetEnableMovement(true);
    pointer->Press({500, 800});
    pointer->MoveTo({600, 800});
    pointer->Wait(60);
    world.TickSeconds(0.1f);
    const float target = movement.RequiredMovePos().x;
    ASSERT_GT(target, 0);
    const float early = vehicle.LocalPosition().x;
    world.TickSeconds(0.5f);
    EXPECT_EQ(movement.RequiredMovePos().x, target);
    EXPECT_GT(vehicle.LocalPosition().x, early);
    EXPECT_NEAR(vehicle.LocalPosition().x, target, 0.01f);
}

TEST_F(PlayerMovementTest, SteeringFollowsThePhaseEvents) {
    const struct {
        GameEventType event;
        bool enabled;
    } steps[] = {{GameEventType::PhaseStarted, true},           {GameEventType::LastPhaseEnded, false},
                 {GameEventType::PhaseStarted, true},           {GameEventType::EnemyReachDeadArea, false},
                 {GameEventType::PlayerReachGoal, false},       {GameEventType::PhaseStarted, true},
                 {GameEventType::LevelStartButtonPressed, true}};
    EXPECT_FALSE(movement.EnableMovement());
    for (const auto& step : steps) {
        InGameEvents::Trigger(step.event);
        EXPECT_EQ(movement.EnableMovement(), step.enabled) << static_cast<int>(step.event);
    }
}

TEST_F(PlayerMovementTest, ARouteTravelRecentresThenFollowsThePathAndReportsArrivalOnce) {
    const std::vector<Vec3> route = {{0, 0, 10}, {3, 0, 20}, {3, 0, 30}};
    core.SetRouteSource([&] { return route; });
    vehicle.SetLocalPosition({2, 0, 0}); // steered off the centre line during the phase
    world.TickSeconds(0.1f);
    InGameEvents::Trigger(GameEventType::PhaseStarted);
    world.TickSeconds(0.1f);
    ASSERT_NEAR(vehicle.LocalPosition().x, 2, 1e-4f);

    InGameEvents::Trigger(GameEventType::PhaseEnded);
    EXPECT_FALSE(movement.EnableMovement());
    world.TickSeconds(0.35f);
    EXPECT_NEAR(vehicle.LocalPosition().x, 1, 0.05f); // linear re-centring, half-way
    world.TickSeconds(0.35f);
    EXPECT_NEAR(glm::length(vehicle.LocalPosition()), 0, 1e-3f);
    EXPECT_NEAR(glm::length(core.GetTransform().Position()), 0, 1e-3f); // stood still until now

    world.TickSeconds(1.25f);
    const Vec3 halfway = core.GetTransform().Position();
    EXPECT_GT(halfway.z, 10);
    EXPECT_LT(halfway.z, 30);
    EXPECT_GT(core.GetTransform().Forward().z, 0.5f); // faces along the route
    EXPECT_EQ(log.Count(GameEventType::PlayerReachPhaseStartPos), 0);

    world.TickSeconds(1.3f);
    EXPECT_NEAR(glm::distance(core.GetTransform().Position(), route.back()), 0, 1e-3f);
    EXPECT_EQ(log.Count(GameEventType::PlayerReachPhaseStartPos), 1);
    world.TickSeconds(1);
    EXPECT_EQ(log.Count(GameEventType::PlayerReachPhaseStartPos), 1);
    EXPECT_FALSE(movement.EnableMovement());
    // The vehicle did not jump when control resumes: the target followed it.
    InGameEvents::Trigger(GameEventType::PhaseStarted);
    world.TickSeconds(0.1f);
    EXPECT_NEAR(glm::length(vehicle.LocalPosition()), 0, 1e-3f);
}

/// The shipped template stands the vehicle above the character's origin, on its wheels.
class RaisedVehicleTest : public PlayerFixture {
protected:
    static constexpr Vec3 REST{0, 0.5f, 0};
    RaisedVehicleTest() : core(MakeCharacter(Vec3(0), REST)), vehicle(*core.PlayerVehicle()) { world.Tick(); }
    PlayerCore& core;
    Transform& vehicle;
};

TEST_F(RaisedVehicleTest, ARouteTravelRecentresTheVehicleAtItsOwnHeight) {
    core.SetRouteSource([] { return std::vector<Vec3>{{0, 0, 10}}; });
    InGameEvents::Trigger(GameEventType::PhaseStarted);
    vehicle.SetLocalPosition(REST + Vec3(2, 0, 0)); // steered off the centre line
    world.TickSeconds(0.1f);
    InGameEvents::Trigger(GameEventType::PhaseEnded);
    // Every frame of the re-centring and the travel: sideways back to the middle, never lower.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        world.Tick(1.0f / 60);
        ASSERT_NEAR(vehicle.LocalPosition().y, REST.y, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(glm::distance(vehicle.LocalPosition(), REST), 0, 1e-3f);
    EXPECT_EQ(log.Count(GameEventType::PlayerReachPhaseStartPos), 1);
    // Control resumes from there, at the same height.
    InGameEvents::Trigger(GameEventType::PhaseStarted);
    world.TickSeconds(0.2f);
    EXPECT_NEAR(glm::distance(vehicle.LocalPosition(), REST), 0, 1e-3f);
}

TEST_F(PlayerMovementTest, AnEmptyRouteStillEndsTheTravelWhereTheCharacterStands) {
    core.SetRouteSource([] { return std::vector<Vec3>(); });
    core.GetTransform().SetPosition({0, 0, 5});
    InGameEvents::Trigger(GameEventType::PhaseEnded);
    world.TickSeconds(PlayerMovement::RECENTER_DURATION + PlayerMovement::PATH_DURATION + 0.1f);
    EXPECT_EQ(log.Count(GameEventType::PlayerReachPhaseStartPos), 1);
    EXPECT_NEAR(glm::distance(core.GetTransform().Position(), Vec3(0, 0, 5)), 0, 1e-4f);
}

TEST_F(PlayerMovementTest, TheCharacterReportsItsSkinLoadedBeforeItsFirstFrameAndOnEverySkinChange) {
    EXPECT_EQ(log.Count(GameEventType::CharSkinLoaded), 1);
    InGameEvents::Trigger(GameEventType::SkinChanged);
    EXPECT_EQ(log.Count(GameEventType::CharSkinLoaded), 2);
}

} // namespace
} // namespace crowdrig

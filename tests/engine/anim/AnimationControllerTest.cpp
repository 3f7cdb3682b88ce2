#include "engine/anim/AnimationController.h"
#include "engine/anim/RandomIntBehaviour.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace crowdrig {
namespace {

/// A clip turning one bone about y from 0 to `degrees` over its length.
std::shared_ptr<AnimationClip> Turn(const char* name, const char* bone, float degrees, float length = 1,
                                    bool looping = true) {
    auto clip = std::make_shared<AnimationClip>(name, length, looping);
    BoneTrack& track = clip->AddTrack(bone);
    track.times = {0, length};
    track.rotations = {QUAT_IDENTITY, QuatFromEuler({0, degrees, 0})};
    return clip;
}

/// Sets a trigger from its frame hook, as game code does, and resets it a frame later.
class Knocker final : public Component {
public:
    Knocker(AnimationController& controller, AnimId trigger) : _controller(controller), _trigger(trigger) {}
    void OnFrame() override {
        if (pending) {
            pending = false;
            _controller.SetTrigger(_trigger);
            ExecNextFrame([this] { _controller.ResetTrigger(_trigger); });
        }
    }
    bool pending = false;

private:
    AnimationController& _controller;
    AnimId _trigger;
};

/// A two-bone rig ("Hips" with "Arm" under it) and a controller on the same object.
struct RigFixture : ::testing::Test {
    World world;
    SceneObject& root = world.CreateObject("rig");
    SceneObject& hips = world.CreateObject("Hips", &root);
    SceneObject& arm = world.CreateObject("Arm", &hips);
    Skeleton& skeleton = root.AddComponent<Skeleton>();
    AnimationController& controller = root.AddComponent<AnimationController>();
    std::shared_ptr<AnimatorGraph> graph = std::make_shared<AnimatorGraph>();

    RigFixture() {
        arm.GetTransform().SetLocalPosition({0.5f, 0, 0});
        skeleton.AddBone(hips, -1);
        skeleton.AddBone(arm, 0);
        skeleton.CaptureBindPose();
    }
    void Bind() { controller.Setup(graph, skeleton); }
    float ArmYaw() const { return arm.GetTransform().LocalEulerAngles().y; }
};

TEST_F(RigFixture, TriggerSetForOneFrameIsResetOnTheNext) {
    const AnimId hit = graph->AddParameter("Knockback", AnimatorParameterType::Trigger);
    const AnimId gate = graph->AddParameter("Gate", AnimatorParameterType::Bool);
    const int idle = graph->AddState(0, "Idle", -1);
    const int knock = graph->AddState(0, "Knockback", -1);
    graph->AddTransition(0, idle, knock, {{hit}, {gate}});
    Bind();

    // What the game's one-frame helper does inside a frame: set now, reset a frame later.
    Knocker& knocker = root.AddComponent<Knocker>(controller, hit);
    auto setOneFrame = [&] { knocker.pending = true; };

    // The gate is shut: the trigger waits one frame unconsumed, then is gone.
    setOneFrame();
    world.Tick();
    EXPECT_TRUE(controller.GetBool(hit));
    world.Tick();
    EXPECT_FALSE(controller.GetBool(hit));
    controller.SetBool(gate, true);
    world.Tick();
    EXPECT_TRUE(controller.IsInState("Idle")) << "a reset trigger must not fire later";

    // With the gate open the controller's next evaluation takes the trigger, whichever of the
    // two components runs first in the frame.
    setOneFrame();
    world.Tick();
    world.Tick();
    EXPECT_TRUE(controller.IsInState("Knockback"));
    EXPECT_FALSE(controller.GetBool(hit));
}

TEST_F(RigFixture, StateEntryBehaviourSetsAnIntInItsRange) {
    struct Case {
        int count;
        std::set<int> expected; // every value that must show up, and nothing else
    };
    const std::vector<Case> cases = {
        {4, {0, 1, 2, 3}}, // the whole range occurs
        {1, {0}},          // a single variant
        {0, {0}},          // no variants at all still gives 0
    };
    for (const Case& c : cases) {
        graph = std::make_shared<AnimatorGraph>();
        const AnimId variant = graph->AddParameter("AttackIndex", AnimatorParameterType::Int, -1);
        graph->AddState(0, "Idle", -1);
        const int attack = graph->AddState(0, "Attack", -1);
        graph->State(0, attack).behaviours.push_back(
            std::make_shared<RandomIntBehaviour>(c.count, "AttackIndex"));
        Bind();
        EXPECT_EQ(controller.GetInteger(variant), -1) << "only entering the state sets it";
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            controller.Play("Attack", 0, 0);
            seen.insert(controller.GetInteger(variant));
        }
        EXPECT_EQ(seen, c.expected) << "count " << c.count;
    }
}

TEST_F(RigFixture, ClipEventFiresOncePerCycleAtItsTime) {
    struct Case {
        bool looping;
        float eventTime;
        float seconds;
        int expected;
    };
    const std::vector<Case> cases = {
        {true, 0.5f, 3.2f, 3},  // three cycles of a 1 s loop
        {true, 0.0f, 2.5f, 3},  // an event at the start fires on entry and at each wrap
        {true, 1.0f, 2.5f, 2},  // an event at the end fires as each cycle closes
        {false, 0.5f, 5.0f, 1}, // a one-shot held at its end never repeats
    };
    for (const Case& c : cases) {
        graph = std::make_shared<AnimatorGraph>();
        auto clip = Turn("Attack", "Arm", 90, 1, c.looping);
        clip->AddEvent(c.eventTime, "OnAttack");
        graph->AddState(0, "Attack", graph->AddClip(clip));
        Bind();
        std::vector<double> firedAt;
        controller.BindEvent("OnAttack", [&] { firedAt.push_back(world.GetTime().gameTime); });
        const double start = world.GetTime().gameTime;
        world.TickSeconds(c.seconds);
        ASSERT_EQ(static_cast<int>(firedAt.size()), c.expected) << "event at " << c.eventTime;
        for (size_t i = 0; i < firedAt.size(); ++i) {
            // Each call lands in the frame that passes its time (within one 1/60 s frame).
            const double due = start + c.eventTime + static_cast<double>(i);
            EXPECT_NEAR(firedAt[i], due, 1.0 / 60 + 1e-4);
        }
    }
}

TEST_F(RigFixture, TransitionsCrossFadeAndADisabledControllerHoldsThePose) {
    const AnimId running = graph->AddParameter("Running", AnimatorParameterType::Bool);
    auto idleClip = std::make_shared<AnimationClip>("Idle", 1, true);
    BoneTrack& still = idleClip->AddTrack("Arm");
    still.times = {0};
    still.rotations = {QUAT_IDENTITY};
    auto runClip = std::make_shared<AnimationClip>("Run", 1, true);
    BoneTrack& turned = runClip->AddTrack("Arm");
    turned.times = {0};
    turned.rotations = {QuatFromEuler({0, 80, 0})};
    const int idle = graph->AddState(0, "Idle", graph->AddClip(idleClip));
    const int run = graph->AddState(0, "Run", graph->AddClip(runClip));
    graph->AddTransition(0, idle, run, {{running}}, 0.2f);
    Bind();

    controller.SetBool(running, true);
    world.TickSeconds(0.1f);
    EXPECT_TRUE(controller.IsInTransition());
    EXPECT_GT(ArmYaw(), 20);
    EXPECT_LT(ArmYaw(), 60);
    world.TickSeconds(0.2f);
    EXPECT_FALSE(controller.IsInTransition());
    EXPECT_NEAR(ArmYaw(), 80, 0.01);

    controller.SetEnabled(false);
    arm.GetTransform().SetLocalEulerAngles({0, 33, 0}); // a ragdoll moving the bone, say
    controller.SetBool(running, false);
    world.TickSeconds(0.5f);
    EXPECT_NEAR(ArmYaw(), 33, 0.01) << "a disabled controller leaves the pose where it is";
}

TEST_F(RigFixture, OneShotReturnsOnExitTimeAndLayersDriveOnlyTheirBones) {
    auto hipsClip = Turn("Sway", "Hips", 40);
    auto chop = std::make_shared<AnimationClip>("Chop", 0.5f, false);
    BoneTrack& armTrack = chop->AddTrack("Arm");
    armTrack.times = {0};
    armTrack.rotations = {QuatFromEuler({0, 70, 0})};
    BoneTrack& hipsTrack = chop->AddTrack("Hips"); // outside the layer's mask: must be ignored
    hipsTrack.times = {0};
    hipsTrack.rotations = {QuatFromEuler({0, 170, 0})};
    graph->AddState(0, "Sway", graph->AddClip(hipsClip));
    const int upper = graph->AddLayer("UpperBody", {"Arm"});
    graph->AddState(upper, "None", -1);
    const int chopState = graph->AddState(upper, "Chop", graph->AddClip(chop));
    graph->AddTransition(upper, chopState, 0, {}, 0, 1.0f);
    Bind();

    controller.Play("Chop", upper);
    world.TickSeconds(0.25f);
    EXPECT_NEAR(ArmYaw(), 70, 0.01);
    EXPECT_NEAR(hips.GetTransform().LocalEulerAngles().y, 10, 1.0) << "the base layer keeps the hips";
    world.TickSeconds(0.5f);
    EXPECT_TRUE(controller.IsInState("None", upper)) << "the one-shot leaves when it ends";
    EXPECT_NEAR(ArmYaw(), 0, 0.01);
}

// Transitions are not looked at again while nothing they read has changed: each thing that
// can open one (a value, a newly entered state, the time an exit waits for) must still do so.
TEST_F(RigFixture, TransitionsStillFireAfterQuietFramesOnAValueAStateOrAnExitTime) {
    const AnimId running = graph->AddParameter("Running", AnimatorParameterType::Bool);
    const AnimId tired = graph->AddParameter("Tired", AnimatorParameterType::Bool);
    const int idle = graph->AddState(0, "Idle", graph->AddClip(Turn("Idle", "Arm", 10)));
    const int run = graph->AddState(0, "Run", graph->AddClip(Turn("Run", "Arm", 90)));
    const int rest = graph->AddState(0, "Rest", -1);
    graph->AddTransition(0, idle, run, {{running}}, 0);
    graph->AddTransition(0, run, idle, {{running, ConditionMode::IsFalse}}, 0);
    // Tired while running: rest, but only once the run's cycle has played through.
    graph->AddTransition(0, run, rest, {{tired}}, 0, 1.0f);
    Bind();

    for (const float step : {1.0f / 60, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        controller.Play("Idle", 0, 0);
        controller.SetBool(tired, false);
        world.TickSeconds(0.5f, step);
        EXPECT_TRUE(controller.IsInState("Idle"));

        // A value set and set back within a frame opens nothing; set and kept, it does.
        controller.SetBool(running, true);
        controller.SetBool(running, false);
        world.Tick(step);
        EXPECT_TRUE(controller.IsInState("Idle"));
        controller.SetBool(running, true);
        world.Tick(step);
        EXPECT_TRUE(controller.IsInState("Run"));

        // Entered from outside, the new state's own way out holds at once.
        controller.SetBool(running, false);
        world.Tick(step);
        world.Tick(step); // a quiet frame in Idle
        EXPECT_TRUE(controller.IsInState("Idle"));
        controller.Play("Run", 0, 0);
        world.Tick(step);
        EXPECT_TRUE(controller.IsInState("Idle")) << "Running is false: back to Idle";

        // The exit time alone opens the way after quiet frames.
        controller.SetBool(running, true);
        controller.SetBool(tired, true);
        world.Tick(step);
        EXPECT_TRUE(controller.IsInState("Run"));
        world.TickSeconds(0.5f, step);
        EXPECT_TRUE(controller.IsInState("Run"));
        world.TickSeconds(0.6f, step);
        EXPECT_TRUE(controller.IsInState("Rest"));
        controller.SetBool(running, false);
    }
}

TEST_F(RigFixture, UnknownNamesLogOneErrorAndChangeNothing) {
    graph->AddParameter("Idle", AnimatorParameterType::Bool);
    graph->AddState(0, "Idle", -1);
    Bind();
    std::vector<std::string> lines;
    world.GetLog().SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) {
            lines.emplace_back(text);
        }
    });
    for (int i = 0; i < 3; ++i) {
        controller.SetBool("Idel", true);
    }
    controller.Play("Atack");
    EXPECT_EQ(lines.size(), 2u) << "one line per unknown name, not one per call";
    EXPECT_FALSE(controller.GetBool("Idle"));
    EXPECT_TRUE(controller.IsInState("Idle"));
}

} // namespace
} // namespace crowdrig

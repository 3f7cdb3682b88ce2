/*
 * Checks helpers that run an action later on behalf of a component: a delayed call, a next-frame
 * call, and an animator trigger that is reset one frame after it was set. The tests advance the
 * world by hand and look at what happens when the owning component or the animator goes away
 * before the action is due.
 */
#include "game/core/AnimatorExtension.h"
#include "game/core/BehaviourExtensions.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace crowdrig {
namespace {

// Has no behaviour of its own; it only serves as the owner that the helpers tie their actions to.
class Waiter final : public Component {};

TEST(BehaviourExtensions, AZeroDelayRunsNextFrameAndADeactivatedOwnerDropsTheAction) {
    World world;
    Waiter& owner = world.CreateObject("o").AddComponent<Waiter>();
    int ran = 0;
    BehaviourExtensions::ExecWithDelay(owner, 0, [&] { ++ran; });
    BehaviourExtensions::ExecNextFrame(owner, [&] { ++ran; });
    EXPECT_EQ(ran, 0); // never inside the call
    world.Tick();
    EXPECT_EQ(ran, 2);

    BehaviourExtensions::ExecWithDelay(owner, 0.5f, [&] { ++ran; });
    world.TickSeconds(0.25f);
    // Half of the 0.5 second delay has passed here. Switching the owner off drops the action for
    // good, so switching it on again and waiting a full second still leaves the count at 2.
    owner.Owner().SetActive(false);
    owner.Owner().SetActive(true);
    world.TickSeconds(1);
    EXPECT_EQ(ran, 2);
}

/// A controller with one trigger parameter "Attack" on a one-bone rig.
struct TriggerFixture : ::testing::Test {
    // These initialisers run in the order of declaration and use the members above them, so the
    // world and the rig must stay ahead of what is built on them.
    World world;
    SceneObject& rig = world.CreateObject("rig");
    SceneObject& hips = world.CreateObject("Hips", &rig);
    Skeleton& skeleton = rig.AddComponent<Skeleton>();
    AnimationController& animator = rig.AddComponent<AnimationController>();
    SceneObject& ownerObject = world.CreateObject("owner");
    Waiter& owner = ownerObject.AddComponent<Waiter>();
    AnimId attack;

    TriggerFixture() {
        skeleton.AddBone(hips, -1);
        skeleton.CaptureBindPose();
        auto graph = std::make_shared<AnimatorGraph>();
        // The id is kept so that the tests can set the trigger by id as well as by name.
        attack = graph->AddParameter("Attack", AnimatorParameterType::Trigger);
        graph->AddState(0, "Idle", -1);
        animator.Setup(graph, skeleton);
    }
};

TEST_F(TriggerFixture, SetTriggerOneFrameResetsTheTriggerOnTheNextFrame) {
    AnimatorExtension::SetTriggerOneFrame(animator, owner, "Attack");
    EXPECT_TRUE(animator.GetBool(attack));
    world.Tick();
    EXPECT_FALSE(animator.GetBool(attack));
}

TEST_F(TriggerFixture, TheResetBelongsToTheComponentAndSkipsAGoneController) {
    AnimatorExtension::SetTriggerOneFrame(animator, owner, attack);
    world.Remove(ownerObject); // the routine dies with its owner: the trigger stays set
    world.Tick();
    EXPECT_TRUE(animator.GetBool(attack));

    Waiter& other = world.CreateObject("other").AddComponent<Waiter>();
    // Here the owner lives on and the animator goes, the reverse of the case above. The check is
    // that both ticks finish without touching the removed controller.
    AnimatorExtension::SetTriggerOneFrame(animator, other, attack);
    world.Remove(rig); // the controller goes first: the reset finds nothing and does nothing
    world.Tick();
    world.Tick();
    SUCCEED();
}

} // namespace
} // namespace crowdrig

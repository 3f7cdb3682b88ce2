#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace crowdrig {
namespace {

class Host final : public Component {};

struct RoutineFixture : ::testing::Test {
    World world;
    SceneObject& object = world.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    std::vector<uint64_t> ranAt; // frame counts at which actions ran

    void Note() { ranAt.push_back(world.GetTime().frameCount); }
};

TEST_F(RoutineFixture, ZeroDelayRunsOnTheNextFrameNeverInsideTheCall) {
    host.ExecWithDelay(0, [this] { Note(); });
    host.ExecNextFrame([this] { Note(); });
    EXPECT_TRUE(ranAt.empty());
    world.Tick();
    EXPECT_EQ(ranAt, (std::vector<uint64_t>{0, 0}));
}

TEST_F(RoutineFixture, DelaysCountGameTime) {
    host.ExecWithDelay(0.5f, [this] { Note(); });
    world.TickSeconds(0.49f);
    EXPECT_TRUE(ranAt.empty());
    world.TickSeconds(0.02f);
    EXPECT_EQ(ranAt.size(), 1u);
    EXPECT_NEAR(world.GetTime().gameTime, 0.5, 0.02);
}

TEST_F(RoutineFixture, RoutinesAreDroppedOnDeactivationAndRemoval) {
    host.ExecWithDelay(0.1f, [this] { Note(); });
    object.SetActive(false);
    object.SetActive(true); // coming back does not revive them
    world.TickSeconds(0.2f);
    EXPECT_TRUE(ranAt.empty());

    host.ExecWithDelay(0.1f, [this] { Note(); });
    world.Remove(object);
    world.TickSeconds(0.2f);
    EXPECT_TRUE(ranAt.empty());
    EXPECT_EQ(world.Routines().LiveCount(), 0u);
}

// A battle starts more and more routines as it heats up: the frames' pool grows in slabs that
// double, so a thousand new routines ask the heap a few times, not a thousand; warm, never.
TEST_F(RoutineFixture, AGrowingPoolOfFramesSeldomAsksTheHeap) {
    constexpr int ROUTINES = 1000;
    int ran = 0;
    const auto startAll = [&] {
        for (int i = 0; i < ROUTINES; ++i) {
            host.ExecWithDelay(0.1f, [&ran] { ++ran; });
        }
    };
    const uint64_t cold = AllocationCount();
    startAll();
    EXPECT_LT(AllocationCount() - cold, 40u); // slabs and the scheduler's own lists growing
    world.TickSeconds(0.2f);
    ASSERT_EQ(ran, ROUTINES);

    const uint64_t warm = AllocationCount();
    startAll();
    world.TickSeconds(0.2f);
    EXPECT_EQ(AllocationCount() - warm, 0u);
    EXPECT_EQ(ran, 2 * ROUTINES);
}

// A cancelled long call leaves its timer behind until it would have been due (a crowd member
// killed before its lifetime ends). Those are cleared out when the timers fill up, rather than
// growing the list, and the calls still waiting keep their order.
TEST_F(RoutineFixture, CancelledLongCallsNeitherGrowTheTimersNorReorderTheRest) {
    constexpr int CALLS = 1500;
    std::vector<int> ran;
    const auto note = [&ran](int tag) { return [&ran, tag] { ran.push_back(tag); }; }; // one frame size
    for (int i = 0; i < CALLS; ++i) {
        host.ExecWithDelay(0, note(-1));
    }
    world.Tick(); // the scheduler's lists and the frames' pool hold that many now
    ran.clear();

    const uint64_t warm = AllocationCount();
    for (int round = 0; round < 5; ++round) { // five times more stale timers than the list holds
        for (int i = 0; i < CALLS; ++i) {
            host.ScheduleCall("lifetime", 60, note(99));
        }
        host.CancelCall("lifetime");
    }
    for (int i = 0; i < 5; ++i) {
        host.ExecWithDelay(0.1f * static_cast<float>(5 - i), note(i));
    }
    EXPECT_EQ(AllocationCount() - warm, 0u);
    world.TickSeconds(61);
    EXPECT_EQ(ran, (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(RoutineFixture, NamedCallsCancelOneOrAll) {
    host.ScheduleCall("a", 0.1f, [this] { ranAt.push_back(1); });
    host.ScheduleCall("b", 0.1f, [this] { ranAt.push_back(2); });
    host.ScheduleCall("c", 0.1f, [this] { ranAt.push_back(3); });
    EXPECT_TRUE(host.IsCallScheduled("a"));
    host.CancelCall("a");
    EXPECT_FALSE(host.IsCallScheduled("a"));
    world.TickSeconds(0.2f);
    EXPECT_EQ(ranAt, (std::vector<uint64_t>{2, 3}));

    ranAt.clear();
    host.ScheduleCall("b", 0.1f, [this] { ranAt.push_back(2); });
    host.ScheduleCall("c", 0.1f, [this] { ranAt.push_back(3); });
    host.CancelAllCalls();
    world.TickSeconds(0.2f);
    EXPECT_TRUE(ranAt.empty());

    // Calls that ended, by running or by a cancel, leave the others findable and cancellable.
    host.ScheduleCall("d", 0.1f, [this] { ranAt.push_back(4); });
    host.ScheduleCall("e", 0.5f, [this] { ranAt.push_back(5); });
    host.ScheduleCall("f", 0.5f, [this] { ranAt.push_back(6); });
    world.TickSeconds(0.2f);
    host.CancelCall("e");
    EXPECT_TRUE(host.IsCallScheduled("f"));
    host.CancelAllCalls();
    EXPECT_FALSE(host.IsCallScheduled("f"));
    world.TickSeconds(0.5f);
    EXPECT_EQ(ranAt, (std::vector<uint64_t>{4}));
}

Routine Steps(std::vector<int>& out, World& world, const bool& gate) {
    out.push_back(1);
    co_await NextFrame{};
    out.push_back(2);
    co_await Seconds{0.1f};
    out.push_back(3);
    co_await WaitUntil{[&gate] { return gate; }};
    out.push_back(4);
}

TEST_F(RoutineFixture, CoroutinesWaitFramesSecondsAndConditions) {
    std::vector<int> out;
    bool gate = false;
    host.StartRoutine(Steps(out, world, gate));
    EXPECT_EQ(out, (std::vector<int>{1})); // runs to its first wait at once
    world.Tick();
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    world.TickSeconds(0.15f);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    world.TickSeconds(0.1f);
    EXPECT_EQ(out.size(), 3u);
    gate = true;
    world.Tick();
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(world.Routines().LiveCount(), 0u);
}

TEST_F(RoutineFixture, StopRoutineEndsItBeforeItsNextStep) {
    std::vector<int> out;
    bool gate = true;
    const RoutineId id = host.StartRoutine(Steps(out, world, gate));
    host.StopRoutine(id);
    world.TickSeconds(0.3f);
    EXPECT_EQ(out, (std::vector<int>{1}));
}

} // namespace
} // namespace crowdrig

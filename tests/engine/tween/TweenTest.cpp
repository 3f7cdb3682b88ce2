#include "TweenFixture.h"

#include "engine/measure/AllocationCounter.h"

#include <cmath>

namespace crowdrig {
namespace {

using Tweens = TweenFixture;

struct LoopCase {
    const char* intent;
    LoopType type;
    float atQuarter; // 0.25 s into the second loop of two 0.5 s loops
    float atEnd;     // exact
};

TEST_F(Tweens, LoopsRestartYoyoAndIncrementAndLandExactlyOnTheirEnd) {
    const LoopCase cases[] = {
        {"restart begins the second loop from the start", LoopType::Restart, 0.5f, 1.0f},
        {"yoyo plays the second loop back and ends where it began", LoopType::Yoyo, 0.5f, 0.0f},
        {"incremental carries on from the first loop's end", LoopType::Incremental, 1.5f, 2.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.intent);
        float value = -1;
        bool completed = false;
        const TweenHandle h = tweens.Value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                                  .SetEase(Ease::Linear)
                                  .SetLoops(2, c.type)
                                  .OnComplete([&] { completed = true; });
        Run(0.75f);
        EXPECT_FLOAT_EQ(value, c.atQuarter);
        EXPECT_FALSE(completed);
        Run(0.25f);
        EXPECT_EQ(value, c.atEnd);
        EXPECT_TRUE(completed);
        EXPECT_FALSE(tweens.IsAlive(h));
    }
}

TEST_F(Tweens, ScaleYoyoWithAnEaseEndsExactlyOnTheStartScale) {
    Transform& t = MakeTransform();
    t.SetLocalScale(Vec3(0.7f, 1.3f, 0.9f));
    tweens.Scale(t, 1.4f, 0.125f).SetLoops(2, LoopType::Yoyo); // default ease
    Run(0.125f);
    EXPECT_EQ(t.LocalScale(), Vec3(1.4f));
    Run(0.125f);
    EXPECT_EQ(t.LocalScale(), Vec3(0.7f, 1.3f, 0.9f));
}

TEST_F(Tweens, ZeroLengthTweenStartsAndCompletesOnTheNextUpdateNotInTheCall) {
    float alpha = 0.5f;
    tweens.To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0)
        .OnStart(Note("start"))
        .OnComplete(Note("complete"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(alpha, 0.5f);
    world.Tick(STEP);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(Tweens, StartWaitsForTheDelayAndTakesTheValueOfThatMoment) {
    Transform& t = MakeTransform();
    tweens.MoveX(t, 10, 0.25f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Note("start"));
    Run(0.25f);
    t.SetPosition({2, 3, 4}); // moved by something else during the delay
    Run(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    EXPECT_EQ(t.Position(), Vec3(2, 3, 4));
    Run(0.125f);
    EXPECT_FLOAT_EQ(t.Position().x, 6);
    Run(0.125f);
    EXPECT_EQ(t.Position(), Vec3(10, 3, 4)); // only x was tweened
}

TEST_F(Tweens, KillAndRewindByTargetReachOnlyThatTargetsTweens) {
    Transform& a = MakeTransform("a");
    Transform& b = MakeTransform("b");
    tweens.Move(a, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(Note("a move done"));
    tweens.Scale(a, 3, 1).SetEase(Ease::Linear);
    const TweenHandle onB = tweens.Move(b, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Run(0.5f);

    EXPECT_EQ(tweens.RewindTweensOf(a), 2);
    EXPECT_EQ(a.Position(), Vec3(0));
    EXPECT_EQ(a.LocalScale(), Vec3(1));
    Run(0.25f); // rewound tweens rest paused
    EXPECT_EQ(a.Position(), Vec3(0));
    EXPECT_FLOAT_EQ(b.Position().x, 7.5f);

    EXPECT_EQ(tweens.KillTweensOf(a), 2);
    EXPECT_EQ(tweens.PlayTweensOf(a), 0);
    Run(1);
    EXPECT_TRUE(journal.empty()); // killed without completing
    EXPECT_EQ(a.Position(), Vec3(0));
    EXPECT_FALSE(tweens.IsAlive(onB)); // b's own tween ran to its end
    EXPECT_EQ(b.Position(), Vec3(10, 0, 0));
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEndAndRewindThenPlayRunsAgain) {
    Transform& t = MakeTransform();
    tweens.Move(t, {4, 0, 0}, 1).OnComplete(Note("done"));
    Run(0.25f);
    EXPECT_EQ(tweens.KillTweensOf(t, true), 1);
    EXPECT_EQ(t.Position(), Vec3(4, 0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));

    const TweenHandle spin =
        tweens.RotateLocal(t, {0, 360, 0}, 2, RotateMode::Beyond360).SetEase(Ease::Linear).SetLoops(-1);
    tweens.Rewind(spin);
    Run(0.5f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 0, 1e-3f);
    tweens.Play(spin);
    Run(1.5f); // three quarters of a turn, which the short way would never reach
    EXPECT_NEAR(t.LocalEulerAngles().y, 270, 1e-2f);
    EXPECT_TRUE(tweens.IsPlaying(spin));
}

TEST_F(Tweens, TweenOfARemovedObjectDiesSilently) {
    SceneObject& o = world.CreateObject("o");
    const TweenHandle h =
        tweens.Scale(o.GetTransform(), 2, 1).OnComplete(Note("done")).OnUpdate(Note("step"));
    world.Tick(STEP);
    world.Remove(o);
    journal.clear();
    Run(1);
    EXPECT_FALSE(tweens.IsAlive(h));
    EXPECT_TRUE(journal.empty());
}

TEST_F(Tweens, CallbackThatKillsAndRemakesTweensOfItsTargetIsSafe) {
    Transform& t = MakeTransform();
    tweens.Scale(t, 2, 0.25f).OnComplete([&] {
        tweens.KillTweensOf(t, true); // reaches the tween whose callback is running
        tweens.Scale(t, 3, 0.25f).SetEase(Ease::Linear).OnComplete(Note("second done"));
    });
    Run(0.25f);
    EXPECT_EQ(t.LocalScale(), Vec3(2)); // the new tween waits for the next update
    Run(0.25f);
    EXPECT_EQ(t.LocalScale(), Vec3(3));
    EXPECT_EQ(journal, (std::vector<std::string>{"second done"}));
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

// A crowd dying at once starts a burst of tweens far above any earlier peak: that must not ask
// the heap record by record, and all of them must still run to their end.
TEST_F(Tweens, ABurstBeyondTheLastPeakAsksTheHeapOnlyForWholeBlocks) {
    constexpr size_t BURST = 3 * detail::TweenPool::BLOCK / 4;
    std::vector<Transform*> targets;
    for (size_t i = 0; i < 2 * detail::TweenPool::BLOCK + 1; ++i) {
        targets.push_back(&MakeTransform());
    }
    const auto scaleAll = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) {
            tweens.Scale(*targets[i], 2, 0.25f).SetEase(Ease::Linear);
        }
    };
    scaleAll(4); // the first block
    Run(0.5f);
    const uint64_t warm = AllocationCount();
    scaleAll(BURST);
    Run(0.5f);
    EXPECT_EQ(AllocationCount() - warm, 0u) << "within the block made for the first tweens";
    EXPECT_EQ(targets[BURST - 1]->LocalScale(), Vec3(2));

    const uint64_t full = AllocationCount();
    scaleAll(targets.size());
    Run(0.5f);
    // Two more blocks, each with room in the three lists of slots and in the list of blocks.
    EXPECT_LE(AllocationCount() - full, 2u * 5);
    EXPECT_EQ(targets.back()->LocalScale(), Vec3(2));
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(Tweens, IntegerCountWritesWholeNumbersAndEndsOnTheTotal) {
    std::vector<int> written;
    tweens.Value(0, 50, 0.7f, [&](int v) { written.push_back(v); });
    Run(0.75f);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), 50);
    EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
}

TEST_F(Tweens, PathWithLookAheadFacesAlongThePathAndEndsOnTheLastPoint) {
    Transform& t = MakeTransform();
    const std::vector<Vec3> route = {{0, 0, 10}, {10, 0, 10}, {10, 5, 10}};
    tweens.Path(t, route, 2.5f, {.closed = false, .resolution = 10, .lookAhead = 0.1f}).SetEase(Ease::Linear);
    Run(0.5f); // a fifth of 25 m: 5 m up the first segment, looking 2.5 m further along it
    EXPECT_NEAR(glm::distance(t.Position(), Vec3(0, 0, 5)), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(t.Forward(), VEC3_FORWARD), 1, 1e-4f);
    Run(1); // 15 m: half-way along the second segment
    EXPECT_NEAR(glm::distance(t.Position(), Vec3(5, 0, 10)), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(t.Forward(), VEC3_RIGHT), 1, 1e-4f);
    Run(1);
    EXPECT_EQ(t.Position(), Vec3(10, 5, 10));
    EXPECT_NEAR(glm::dot(t.Forward(), VEC3_UP), 1, 1e-4f); // past the end it keeps the last heading
}

TEST_F(Tweens, ClosedPathComesBackToWhereItBegan) {
    Transform& t = MakeTransform();
    t.SetPosition({1, 2, 3});
    // A 4 m square: three given corners and the way back to the first.
    tweens.Path(t, {{5, 2, 3}, {5, 2, 7}, {1, 2, 7}}, 2, {.closed = true}).SetEase(Ease::Linear);
    Run(1);
    EXPECT_NEAR(glm::distance(t.Position(), Vec3(5, 2, 7)), 0, 1e-4f);
    Run(1);
    EXPECT_EQ(t.Position(), Vec3(1, 2, 3));
}

TEST_F(Tweens, PunchSwingsAndReturnsExactlyToTheOriginalScale) {
    Transform& t = MakeTransform();
    t.SetLocalScale(Vec3(1.5f, 1, 0.5f));
    tweens.PunchScale(t, Vec3(0.2f), 0.3f, 10, 1);
    float largest = 0;
    for (int i = 0; i < 18; ++i) {
        world.Tick(STEP);
        largest = std::max(largest, std::abs(t.LocalScale().y - 1));
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 0.2f);
    Run(0.1f);
    EXPECT_EQ(t.LocalScale(), Vec3(1.5f, 1, 0.5f));
}

} // namespace
} // namespace crowdrig

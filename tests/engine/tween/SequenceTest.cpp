/*
 * Plays tween sequences through world ticks and checks when their steps begin, end and call back.
 * Each test chains child tweens with Append and Join, lets time pass, then reads the tweened
 * values and the journal, to which the callbacks made by Note add their entries in the order they
 * run. Since the journal is compared as a whole, a callback that comes early, twice or not at all
 * fails the test.
 */
#include "TweenFixture.h"

namespace crowdrig {
namespace {

using Sequences = TweenFixture;

TEST_F(Sequences, JoinedScaleYoyoAndFloatBothEndWithTheSequenceAt0_8Seconds) {
    // Ticked at the headless frame of 1/60 s: the sequence ends on frame 48.
    Transform& display = MakeTransform();
    float shown = 1;
    tweens.Sequence()
        .Append(tweens.Scale(display, 1.2f, 0.15f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo))
        .Join(tweens.Value(shown, 9.0f, 0.8f, [&](float v) { shown = v; }).SetEase(Ease::OutQuart))
        .OnComplete(Note("done"));
    for (int frame = 1; frame <= 48; ++frame) {
        world.Tick();
        // One way of the yoyo takes 0.15 s, which is 9 frames of 1/60 s, so both loops are over by
        // frame 18.
        if (frame == 9) {
            EXPECT_NEAR(display.LocalScale().x, 1.2f, 1e-4f); // the top of the yoyo
        }
        // One frame before the end: the scale has long finished, but OnComplete has to wait for
        // the longer joined tween.
        if (frame == 47) {
            EXPECT_TRUE(journal.empty());
            EXPECT_EQ(display.LocalScale(), Vec3(1)); // back since 0.3 s
        }
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
    EXPECT_EQ(shown, 9.0f);
    EXPECT_EQ(display.LocalScale(), Vec3(1));
}

TEST_F(Sequences, AppendedStepsStartFromWhereTheLastEndedAndCallbacksLandOnTime) {
    // A message that pops in, waits, fades out and is put away.
    Transform& message = MakeTransform();
    message.SetLocalScale(Vec3(0));
    float alpha = 0;
    // Both fades are built while alpha is 0, so the getter matters: a start value taken at build
    // time would make the second fade run from 0 to 0.
    auto fade = [&](float to) {
        return tweens.To([&] { return alpha; }, [&](float v) { alpha = v; }, to, 0.25f).SetEase(Ease::Linear);
    };
    const TweenHandle seq = tweens.Sequence()
                                .Append(fade(1))
                                .Join(tweens.Scale(message, 1, 0.25f).SetEase(Ease::OutBack))
                                .AppendInterval(2)
                                .AppendCallback(Note("faded in and waited"))
                                .Append(fade(0))
                                .OnComplete(Note("put away"));
    Run(0.25f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(message.LocalScale(), Vec3(1));
    // Ends at 2.25 s, where the interval is over and the callback is due; the fade-out begins at
    // that same moment, so alpha has not moved yet.
    Run(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"faded in and waited"}));
    EXPECT_EQ(alpha, 1.0f); // the fade-out starts from 1, taken when it is reached
    Run(0.125f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Run(0.125f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"faded in and waited", "put away"}));
    EXPECT_FALSE(tweens.IsAlive(seq));
}

TEST_F(Sequences, RestartLoopsReplayFromTheFirstStepsStartAndRewindPausesAtIt) {
    // A breathing pulse: up, down, back, wait; for ever.
    Transform& button = MakeTransform();
    const TweenHandle pulse = tweens.Sequence()
                                  .Append(tweens.Scale(button, 1.05f, 0.25f).SetEase(Ease::InOutQuad))
                                  .Append(tweens.Scale(button, 0.9f, 0.25f).SetEase(Ease::InOutQuad))
                                  .Append(tweens.Scale(button, 1, 0.25f).SetEase(Ease::InOutQuad))
                                  .AppendInterval(0.25f)
                                  .AppendCallback(Note("loop"))
                                  .SetLoops(-1);
    Run(0.25f);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.05f);
    // One loop lasts 4 x 0.25 = 1 s, so this stops 0.25 s into the second loop, just after the
    // callback at 1 s has run once.
    Run(1);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.05f); // same place in the second loop
    EXPECT_EQ(journal.size(), 1u);

    EXPECT_EQ(tweens.KillTweensOf(button), 0); // the pulse is the sequence's, not the button's own
    tweens.Rewind(pulse);
    EXPECT_EQ(button.LocalScale(), Vec3(1));
    // A pulse still playing would be at 0.9 after 0.5 s, so a scale of 1 shows that the rewind
    // also paused it.
    Run(0.5f);
    EXPECT_EQ(button.LocalScale(), Vec3(1));
    EXPECT_FALSE(tweens.IsPlaying(pulse));
}

TEST_F(Sequences, EaseAppliesToTheWholeTimeline) {
    float a = 0;
    float b = 0;
    tweens.Sequence()
        .Append(tweens.Value(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Append(tweens.Value(0.0f, 1.0f, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    Run(0.5f); // eased time 0.25 s of 1 s
    // Timeline time 0.25 s is half of the first step's 0.5 s; without the sequence's own ease this
    // step would already be at 1.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    Run(0.5f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(Sequences, SequenceWhoseChildTargetIsRemovedDiesWithoutItsCallbacks) {
    SceneObject& o = world.CreateObject("o");
    const TweenHandle seq = tweens.Sequence()
                                .Append(tweens.Scale(o.GetTransform(), 2, 0.5f))
                                .AppendCallback(Note("callback"))
                                .OnComplete(Note("complete"));
    Run(0.25f);
    // Removed half-way through the 0.5 s scale, before either callback is due; the run that
    // follows goes well past both.
    world.Remove(o);
    Run(1);
    EXPECT_FALSE(tweens.IsAlive(seq));
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace crowdrig

/*
 * Checks pointer state frame by frame in two ways. Some tests queue steps on a ScriptedPointer and
 * tick a headless World, where each tick plays one step. The others call the event methods of
 * PointerState directly, with BeginFrame as the border between frames.
 */
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/world/WorldBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace crowdrig {
namespace {

/// A headless world with a scripted finger.
struct ScriptedWorld {
    World world;
    ScriptedPointer* finger;
    InputSystem* input;
    ScriptedWorld() {
        auto source = std::make_unique<ScriptedPointer>();
        // Kept before the move below empties `source`; the world's side holds the object from then
        // on, so this pointer must not be deleted.
        finger = source.get();
        input = &WorldBuilder(world).Input(std::move(source));
    }
    // The result is a reference, so read it before stepping again.
    const PointerState& Step() {
        world.Tick();
        return input->Pointer();
    }
};

struct Frame {
    bool pressed, held, released;
    int touches;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
};

void ExpectFrame(const PointerState& p, const Frame& f, int index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(p.LeftPressedThisFrame(), f.pressed);
    EXPECT_EQ(p.LeftHeld(), f.held);
    EXPECT_EQ(p.LeftReleasedThisFrame(), f.released);
    // A wrong count leaves only this function, before a touch that may not exist is read; the
    // caller's loop goes on.
    ASSERT_EQ(p.TouchCount(), f.touches);
    // In a frame without touches the phase and positions of the expected row are fillers and are
    // not compared.
    if (f.touches > 0) {
        EXPECT_EQ(p.FirstTouch().phase, f.phase);
        EXPECT_EQ(p.FirstTouch().position, f.position);
        EXPECT_EQ(p.FirstTouch().deltaPosition, f.delta);
        EXPECT_EQ(p.MousePosition(), f.position);
    }
}

TEST(Pointer, ADragGoesThroughEveryPhaseFrameByFrame) {
    ScriptedWorld s;
    s.finger->Press({100, 200});
    s.finger->MoveTo({130, 240});
    s.finger->Wait();
    s.finger->Release();
    // The move's delta is (130 - 100, 240 - 200) = (30, 40). The released touch is still counted
    // in its last frame and disappears one frame later.
    const std::vector<Frame> frames = {
        {true, true, false, 1, TouchPhase::Began, {100, 200}, {0, 0}},       // press
        {false, true, false, 1, TouchPhase::Moved, {130, 240}, {30, 40}},    // move
        {false, true, false, 1, TouchPhase::Stationary, {130, 240}, {0, 0}}, // held still
        {false, false, true, 1, TouchPhase::Ended, {130, 240}, {0, 0}},      // release
        {false, false, false, 0, TouchPhase::Began, {}, {}},                 // gone
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        ExpectFrame(s.Step(), frames[i], static_cast<int>(i));
    }
}

TEST(Pointer, ACancelledTouchEndsWithoutARelease) {
    ScriptedWorld s;
    s.finger->Press({10, 10});
    s.finger->Cancel();
    // Plays the press; the next step plays the cancel.
    s.Step();
    const PointerState& p = s.Step();
    ASSERT_EQ(p.TouchCount(), 1);
    EXPECT_EQ(p.FirstTouch().phase, TouchPhase::Canceled);
    EXPECT_EQ(s.Step().TouchCount(), 0);
}

TEST(Pointer, PressAndReleaseInOneFrameShowBothEdges) {
    // A quick click can put both events into one frame; neither edge may be lost.
    PointerState p;
    p.BeginFrame();
    p.MouseDown({5, 5});
    p.MouseUp({5, 5});
    EXPECT_TRUE(p.LeftPressedThisFrame());
    EXPECT_TRUE(p.LeftReleasedThisFrame());
    EXPECT_FALSE(p.LeftHeld());
    // A new frame without events clears both edges.
    p.BeginFrame();
    EXPECT_FALSE(p.LeftPressedThisFrame());
    EXPECT_FALSE(p.LeftReleasedThisFrame());
}

TEST(Pointer, SecondFingerIsIgnoredWhileTheFirstIsDown) {
    PointerState p;
    p.BeginFrame();
    p.TouchDown(1, {10, 10});
    p.TouchDown(2, {50, 50});
    // The first finger turns from Began to Stationary here, and the second finger's move and
    // release must not alter that.
    p.BeginFrame();
    p.TouchMove(2, {60, 60});
    p.TouchUp(2, {60, 60});
    ASSERT_EQ(p.TouchCount(), 1);
    EXPECT_EQ(p.FirstTouch().phase, TouchPhase::Stationary);
    EXPECT_EQ(p.FirstTouch().position, Vec2(10, 10));
    p.TouchMove(1, {12, 10});
    EXPECT_EQ(p.FirstTouch().phase, TouchPhase::Moved);
    EXPECT_EQ(p.FirstTouch().deltaPosition, Vec2(2, 0));
}

TEST(Pointer, DragScriptInterpolatesStraightSteps) {
    ScriptedWorld s;
    s.finger->Drag({0, 0}, {100, 0}, 4);
    // One press, four moves and one release.
    EXPECT_EQ(s.finger->PendingSteps(), 6u);
    // Plays the press, so the loop sees only the moves, each 100 / 4 = 25 further along.
    s.Step();
    for (float x : {25.0f, 50.0f, 75.0f, 100.0f}) {
        EXPECT_EQ(s.Step().FirstTouch().position, Vec2(x, 0));
    }
    EXPECT_TRUE(s.Step().LeftReleasedThisFrame());
    EXPECT_TRUE(s.finger->Idle());
}

} // namespace
} // namespace crowdrig

/*
 * Plays scripted finger gestures into an InputManager and checks the phase, positions, distances,
 * angle and events it derives from them. A test queues steps on the pointer, where a press, a move
 * or a wait takes one frame, then ticks the world and reads the manager's values for the last
 * frame played. The default platform behaves like a mouse, while TouchModeTest uses Android to get
 * real touch phases. An event log notes touch begins and ends, and can run a callback in the
 * middle of the dispatch.
 */
#include "game/input/InputManager.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/input/TouchInfo.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/UiTouch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace crowdrig {
namespace {

/// Writes down every input event as a letter: B for BeginTouch, E for EndTouch.
class InputEventLog final : public IEventSubscribable<InputEventType> {
public:
    // Subscribing here and unsubscribing in the destructor ties the subscription to the object's
    // lifetime, so the events never hold a pointer to a dead log.
    InputEventLog() { InGameEvents::Subscribe(this); }
    ~InputEventLog() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(InputEventType type) override {
        events += type == InputEventType::BeginTouch ? 'B' : 'E';
        // Runs inside the dispatch, so a test can look at the manager in the state that other
        // handlers of the same event would find.
        if (onEvent) {
            onEvent(type);
        }
    }
    std::string events;
    std::function<void(InputEventType)> onEvent;
};

/// A 1,000 × 1,600 pixel screen with a scripted finger, the UI layer and the input manager.
class InputManagerTest : public ::testing::Test {
protected:
    explicit InputManagerTest(PlatformKind platform = PlatformKind::Headless) : world(Config(platform)) {
        pointer = &test::AddScriptedPointer(world);
        ui = &WorldBuilder(world).Ui();
        input = &world.CreateObject("InputManager").AddComponent<InputManager>();
    }
    // Static because it is called while the world member is still being constructed, before the
    // fixture itself is ready for use.
    static WorldConfig Config(PlatformKind platform) {
        WorldConfig config = test::ScreenConfig({1000, 1600});
        config.device.platform = platform;
        return config;
    }
    /// Ticks until the script has run out.
    void Play() { test::RunFinger(world, *pointer); }

    // The order of the members matters. The binding needs a finished world, and as destruction
    // runs backwards, the log unsubscribes first, then the binding goes, and the world goes last.
    World world;
    GameWorld::Binding binding{world};
    ScriptedPointer* pointer = nullptr;
    UiSystem* ui = nullptr;
    InputManager* input = nullptr;
    InputEventLog log;
};

// With Android as the platform, TouchInfo::IsEditor() is false, so the phases are those of a
// touch: a still finger is Stationary and a touch can be cancelled.
class TouchModeTest : public InputManagerTest {
protected:
    TouchModeTest() : InputManagerTest(PlatformKind::Android) {}
};

struct GestureCase {
    const char* name;
    // A std::function and not a plain pointer, because the scripts capture the shared start point.
    std::function<void(ScriptedPointer&)> script; // the frames of the gesture, up to the frame looked at
    TouchPhaseState phase;
    float dragDistance;
    // In degrees clockwise from straight up, and 0 when nothing has been dragged.
    float dragAngle;
    Vec3 inputBasePos;
    float dragDisFromInputPos;
    // The letters logged since the case began; the log is emptied before each script.
    const char* events;
};

TEST_F(InputManagerTest, DerivedQuantitiesOfGesturesFollowTheFinger) {
    // The middle of the screen, which leaves room for a drag of 100 pixels in every direction.
    const Vec2 at{500, 800};
    const std::vector<GestureCase> cases = {
        // Pressing: the base and positions sit under the finger, nothing has been dragged yet.
        {"press",
         [&](ScriptedPointer& p) { p.Press(at); },
         TouchPhaseState::Began,
         0,
         0,
         {500, 800, 0},
         0,
         "B"},
        // Straight up the screen is 0 degrees, right 90, down 180, left 270.
        {"up",
         [&](ScriptedPointer& p) {
             // The y axis points up, so 900 lies above 800. The 100 pixels are less than the
             // maximum drag distance of 150, so the base stays where the finger went down.
             p.Press(at), p.MoveTo({500, 900});
         },
         TouchPhaseState::Moved,
         100,
         0,
         {500, 800, 0},
         100,
         "B"},
        {"right",
         [&](ScriptedPointer& p) {
             p.Press(at), p.MoveTo({600, 800});
         },
         TouchPhaseState::Moved,
         100,
         90,
         {500, 800, 0},
         100,
         "B"},
        {"down",
         [&](ScriptedPointer& p) {
             p.Press(at), p.MoveTo({500, 700});
         },
         TouchPhaseState::Moved,
         100,
         180,
         {500, 800, 0},
         100,
         "B"},
        {"left",
         [&](ScriptedPointer& p) {
             p.Press(at), p.MoveTo({400, 800});
         },
         TouchPhaseState::Moved,
         100,
         270,
         {500, 800, 0},
         100,
         "B"},
        // 500 pixels on a 1,000 pixel screen: the base trails 150 pixels behind the finger, while
        // the distance from it keeps this frame's 500 until the next move.
        {"far",
         [&](ScriptedPointer& p) {
             // The base ends at 700 - 150 = 550, on the line between the start and the finger.
             p.Press({200, 800}), p.MoveTo({700, 800});
         },
         TouchPhaseState::Moved,
         500,
         90,
         {550, 800, 0},
         500,
         "B"},
        // A held mouse reports Moved every frame, even without movement; values hold.
        {"held",
         [&](ScriptedPointer& p) {
             // Three frames without movement: distance, angle and base must neither drift nor fall
             // to zero.
             p.Press(at), p.MoveTo({500, 900}), p.Wait(3);
         },
         TouchPhaseState::Moved,
         100,
         0,
         {500, 800, 0},
         100,
         "B"},
        // A tap ends normally; every value reads zero afterwards.
        {"tap", [&](ScriptedPointer& p) { p.Tap(at); }, TouchPhaseState::Ended, 0, 0, {0, 0, 0}, 0, "BE"},
        {"drag",
         [&](ScriptedPointer& p) {
             p.Drag(at, {800, 800}, 4);
         },
         TouchPhaseState::Ended,
         0,
         0,
         {0, 0, 0},
         0,
         "BE"},
        // Nothing down, the frame after a release.
        {"after",
         [&](ScriptedPointer& p) { p.Tap(at), p.Wait(); },
         TouchPhaseState::None,
         0,
         0,
         {0, 0, 0},
         0,
         "BE"},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The release that closes the previous case may have logged an E, which must not count for
        // this one.
        log.events.clear();
        c.script(*pointer);
        // Plays the script to its end, so the values below belong to its last frame.
        Play();
        EXPECT_EQ(input->TouchPhase(), c.phase);
        EXPECT_NEAR(input->DragDistance(), c.dragDistance, 1e-3f);
        EXPECT_NEAR(input->DragAngle(), c.dragAngle, 1e-3f);
        EXPECT_NEAR(glm::distance(input->InputBasePos(), c.inputBasePos), 0, 1e-3f);
        EXPECT_NEAR(input->DragDisFromInputPos(), c.dragDisFromInputPos, 1e-3f);
        EXPECT_EQ(log.events, c.events);
        EXPECT_FLOAT_EQ(input->DragMaxDistance(), 150);
        // Leave the finger up and the manager reset for the next case.
        pointer->Release();
        // The extra frame takes the manager past Ended, which lasts for the frame of the release,
        // to None.
        pointer->Wait();
        Play();
        EXPECT_FALSE(input->IsPressed());
    }
}

TEST_F(InputManagerTest, AngleOfADirectionIsClockwiseFromUp) {
    // The full circle is used, so up and left is 315 and not -45. A zero direction has no angle
    // and gives 0.
    const struct {
        Vec3 direction;
        float angle;
    } cases[] = {{{0, 1, 0}, 0},    {{1, 1, 0}, 45},   {{1, 0, 0}, 90}, {{0, -1, 0}, 180},
                 {{-1, 0, 0}, 270}, {{-1, 1, 0}, 315}, {{0, 0, 0}, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(InputManager::GetAngle(c.direction), c.angle, 1e-3f)
            << c.direction.x << "," << c.direction.y;
    }
}

TEST_F(InputManagerTest, MouseDeltaIsTheMovementSinceTheLastMovingFrame) {
    pointer->Press({100, 100});
    pointer->MoveTo({130, 100});
    pointer->MoveTo({130, 140});
    // Each tick plays one queued step: the press, then the move from 100 to 130 in x. The upward
    // move is still waiting.
    world.Tick();
    world.Tick();
    EXPECT_EQ(input->DeltaPosition(), Vec3(30, 0, 0));
    world.Tick();
    EXPECT_EQ(input->DeltaPosition(), Vec3(0, 40, 0));
    // The previous position is where the finger was before the last move, and the first one stays
    // at the press. The distance from the previous position is therefore 40, from y 100 to y 140.
    EXPECT_EQ(input->PrevTouchPos(), Vec3(130, 100, 0));
    EXPECT_NEAR(input->DragDisFromPrevPos(), 40, 1e-3f);
    EXPECT_EQ(input->FirstTouchPos(), Vec3(100, 100, 0));
}

TEST_F(InputManagerTest, ATouchBegunOnTheUiIsPressedOnGuiUntilTheNextTouchHasBegun) {
    test::AddCornerButton(world);
    world.Tick();
    // Makes sure that the button really lies under the press; otherwise the test would say nothing
    // about UI touches.
    ASSERT_TRUE(ui->IsPointerOverUI({100, 100}));

    std::vector<bool> seenByBeginHandlers;
    // Notes what PressedOnGui() says while BeginTouch is being raised, which is not yet the answer
    // for the new touch.
    log.onEvent = [&](InputEventType type) {
        if (type == InputEventType::BeginTouch) {
            seenByBeginHandlers.push_back(input->PressedOnGui());
        }
    };
    pointer->Press({100, 100});
    pointer->MoveTo({600, 900}); // dragging off the button keeps the touch a UI touch
    world.Tick();
    world.Tick();
    EXPECT_TRUE(input->PressedOnGui());
    EXPECT_FALSE(input->PressedExceptGui());
    pointer->Release();
    // The second touch begins away from the button and stays down, so PressedExceptGui() must be
    // true once the script has run.
    pointer->Press({600, 900});
    Play();
    EXPECT_TRUE(input->PressedExceptGui());
    // Handlers of BeginTouch see the value of the touch before. The first press is on the button
    // but still reads false, and the second is off the button but still reads true. A handler that
    // needs the new value has to read it later.
    EXPECT_EQ(seenByBeginHandlers, (std::vector<bool>{false, true}));
}

TEST_F(TouchModeTest, ATouchFollowsThePlatformPhasesAndACancelRaisesNoEndTouch) {
    // Guards the premise of the test: as a mouse, the still finger would report Moved.
    ASSERT_FALSE(TouchInfo::IsEditor());
    pointer->Press({500, 800});
    pointer->MoveTo({500, 900});
    pointer->Wait();
    world.Tick();
    world.Tick();
    EXPECT_EQ(input->TouchPhase(), TouchPhaseState::Moved);
    EXPECT_EQ(input->DeltaPosition(), Vec3(0, 100, 0));
    world.Tick();
    // A still finger is Stationary: nothing changes.
    EXPECT_EQ(input->TouchPhase(), TouchPhaseState::Stationary);
    EXPECT_NEAR(input->DragDistance(), 100, 1e-3f);
    EXPECT_TRUE(input->IsPressed());

    // A cancel zeroes the positions and distances as a release does, but logs no E, so code
    // waiting for EndTouch hears nothing.
    pointer->Cancel();
    world.Tick();
    EXPECT_EQ(input->TouchPhase(), TouchPhaseState::Canceled);
    EXPECT_FALSE(input->IsPressed());
    EXPECT_EQ(input->CurrentTouchPos(), Vec3(0));
    EXPECT_EQ(input->DragDistance(), 0);
    EXPECT_EQ(log.events, "B");

    pointer->Tap({10, 10});
    Play();
    // The first B belongs to the cancelled touch. The tap adds its own B and E, so a cancel does
    // not block the next touch, and its end is not reported late.
    EXPECT_EQ(log.events, "BBE");
}

} // namespace
} // namespace crowdrig

/*
 * Puts hand-made events into SDL's own queue and checks what SdlPointerSource makes of them:
 * pointer state, pause notices and the request to quit. The fixture opens a window of 540 by 960,
 * and the Push helpers mark each event with its id. Events wait in the queue until the world
 * ticks, so a test pushes first, ticks, and then looks.
 */
#include "engine/input/SdlPointerSource.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/world/WorldBuilder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace crowdrig {
namespace {

/// Notes pause changes the world reports.
class PauseProbe final : public Component {
public:
    // Every notice is kept, so a repeated one shows up as an extra entry.
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

/// SDL's dummy video driver: a real event queue and a window, no display needed.
class SdlPointerSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the video subsystem starts, because SDL picks its driver then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        }
        _window = SDL_CreateWindow("t", 0, 0, 540, 960, 0);
        if (_window == nullptr) {
            GTEST_SKIP() << "no SDL window: " << SDL_GetError();
        }
        // Opening a window queues events of its own; left there, they would reach the first tick
        // along with the test's.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input = &WorldBuilder(world).Input(std::make_unique<SdlPointerSource>());
        probe = &world.CreateObject("probe").AddComponent<PauseProbe>();
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when there may be no window.
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    void PushButton(uint32_t type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(_window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // SDL copies the event into its queue, so the local one may go.
        SDL_PushEvent(&e);
    }
    void PushMotion(uint32_t which, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(_window);
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void PushWindowEvent(uint8_t what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(_window);
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    World world;
    InputSystem* input = nullptr;
    PauseProbe* probe = nullptr;

private:
    SDL_Window* _window = nullptr;
};

TEST_F(SdlPointerSourceTest, MouseButtonsArriveWithTheOriginAtTheBottomLeft) {
    PushButton(SDL_MOUSEBUTTONDOWN, 10, 60);
    world.Tick();
    EXPECT_TRUE(input->Pointer().LeftPressedThisFrame());
    // SDL counts y from the top: 60 down in a window 960 high is 960 - 60 = 900 from the bottom.
    EXPECT_EQ(input->Pointer().MousePosition(), Vec2(10, 900));
    // A tick without events keeps the button held but drops the pressed edge.
    world.Tick();
    EXPECT_TRUE(input->Pointer().LeftHeld());
    EXPECT_FALSE(input->Pointer().LeftPressedThisFrame());
    PushButton(SDL_MOUSEBUTTONUP, 20, 960);
    world.Tick();
    EXPECT_TRUE(input->Pointer().LeftReleasedThisFrame());
    EXPECT_EQ(input->Pointer().MousePosition(), Vec2(20, 0));
}

TEST_F(SdlPointerSourceTest, TheMouseFollowsAFingerAsWellAsTheMouse) {
    PushButton(SDL_MOUSEBUTTONDOWN, 10, 60);
    // Press and motion fall into the same tick and the later position wins: 960 - 160 = 800. Were
    // motion with this id dropped, y would stay at 900.
    PushMotion(SDL_TOUCH_MOUSEID, 30, 160); // SDL's mouse made from the first finger
    world.Tick();
    EXPECT_EQ(input->Pointer().MousePosition(), Vec2(30, 800));
    PushMotion(0, 40, 260);
    world.Tick();
    EXPECT_EQ(input->Pointer().MousePosition(), Vec2(40, 700));
    EXPECT_TRUE(input->Pointer().LeftHeld());
}

TEST_F(SdlPointerSourceTest, FocusLossPausesOnceAndTheCloseButtonQuits) {
    // Both events tell of the same loss, so they must give one pause between them; the pair below
    // likewise gives one resume.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    world.Tick();
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    world.Tick();
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(world.QuitRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    world.Tick();
    EXPECT_TRUE(world.QuitRequested());
}

} // namespace
} // namespace crowdrig

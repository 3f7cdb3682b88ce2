/*
 * Runs a real UIManager in a headless world and checks what each request does to a window's hooks,
 * canvas, alpha and touch handling as time passes. Requests arrive through SetWindowVisible or as
 * events on the InGameEvents bus. Touch handling follows a request at once, while the hooks run in
 * a later tick, so every test has to tick before it reads the log. The lifecycle windows of a test
 * write into one shared vector, which is cleared before the step under test and then compared as a
 * whole.
 */
#include "game/ui/UIManager.h"

#include "game/ui/IWindowLifecycle.h"
#include "tests/game/ui/UiTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crowdrig {
namespace {

/// A window that writes its hooks into a shared log as "<name>:<hook>".
class HookWindow final : public Component, public IWindowLifecycle {
public:
    // Keeps a reference to the log, not a copy, so the entries of several windows stand in one
    // vector in the order their hooks ran.
    HookWindow(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void WindowWillAppear() override { Write("WillAppear"); }
    void WindowDidAppear() override { Write("DidAppear"); }
    void WindowWillDisappear() override { Write("WillDisappear"); }
    void WindowDidDisappear() override { Write("DidDisappear"); }

private:
    // Needs a Canvas on the window's own object, because the lookup is dereferenced unchecked;
    // WindowRoot adds one before the window component is attached.
    void Write(const char* hook) {
        // The canvas state the hook sees tells the order of canvas switch and hook.
        const bool drawn = Owner().GetComponent<Canvas>()->IsEnabled();
        // A Home window that is told to hide while its canvas is already off logs
        // "Home:WillDisappear-"; with the canvas still on, the entry ends in "+".
        _log.push_back(_name + ":" + hook + (drawn ? "+" : "-"));
    }
    std::string _name;
    std::vector<std::string>& _log;
};

/// A window without the lifecycle (the playing and debug button windows are of this kind).
class PlainWindow final : public Component {};

/// A manager with every managed window: lifecycle windows except Playing and DebugButton.
struct ManagerFixture : ::testing::Test {
    UiTestWorld t;
    std::vector<std::string> hooks;
    UIManager* manager = nullptr;

    ManagerFixture() {
        // The scope lasts to the end of the constructor, so all windows are registered before a
        // test can run the first tick.
        World::BuildScope scope(t.world);
        SceneObject& root = t.CanvasRoot("UIManager");
        manager = &root.AddComponent<UIManager>();
        const std::pair<WindowType, const char*> windows[] = {{WindowType::Home, "Home"},
                                                              {WindowType::Playing, "Playing"},
                                                              {WindowType::Setting, "Setting"},
                                                              {WindowType::SkinShop, "SkinShop"},
                                                              {WindowType::Result, "Result"},
                                                              {WindowType::Failed, "Failed"},
                                                              {WindowType::DebugButton, "DebugButton"},
                                                              {WindowType::DebugMenu, "DebugMenu"}};
        for (const auto& [type, name] : windows) {
            SceneObject& w = t.WindowRoot(root, name);
            Component* c = nullptr;
            // These two get a component that does not implement IWindowLifecycle, which gives the
            // tests windows whose canvas the manager has to leave alone.
            if (type == WindowType::Playing || type == WindowType::DebugButton) {
                c = &w.AddComponent<PlainWindow>();
            } else {
                c = &w.AddComponent<HookWindow>(name, hooks);
            }
            manager->SetWindow(type, c);
        }
    }
    // Dereferences the manager's answer unchecked, so ask only for types the constructor
    // registered; the two template types are not among them.
    SceneObject& Window(WindowType type) { return manager->GetWindow(type)->Owner(); }
    float Alpha(WindowType type) { return Window(type).GetComponent<FadeGroup>()->Alpha(); }
    bool Drawn(WindowType type) { return Window(type).GetComponent<Canvas>()->IsEnabled(); }
    // True only when both flags of the fade group are set, so a false result does not tell which
    // of them is off.
    bool TakesTouches(WindowType type) {
        const FadeGroup* g = Window(type).GetComponent<FadeGroup>();
        return g->Interactable() && g->BlocksInput();
    }
};

TEST_F(ManagerFixture, SceneStartHidesEveryWindowAndSwitchesOffOnlyLifecycleCanvases) {
    EXPECT_TRUE(hooks.empty()); // nothing runs inside the creation
    t.world.Tick();
    // Every entry ends in "+" because both hide hooks run while the canvas is still on; it goes
    // off only after DidDisappear, as the Drawn checks below confirm.
    const std::vector<std::string> expected = {
        "Home:WillDisappear+",   "Home:DidDisappear+",       "Setting:WillDisappear+",
        "Setting:DidDisappear+", "SkinShop:WillDisappear+",  "SkinShop:DidDisappear+",
        "Result:WillDisappear+", "Result:DidDisappear+",     "Failed:WillDisappear+",
        "Failed:DidDisappear+",  "DebugMenu:WillDisappear+", "DebugMenu:DidDisappear+"};
    EXPECT_EQ(hooks, expected);
    for (WindowType type : {WindowType::Home, WindowType::Setting, WindowType::Result, WindowType::Failed}) {
        EXPECT_FALSE(Drawn(type));
        EXPECT_EQ(Alpha(type), 0);
    }
    // Windows without the lifecycle keep their canvas, at alpha 0 and deaf to touches.
    EXPECT_TRUE(Drawn(WindowType::Playing));
    EXPECT_EQ(Alpha(WindowType::Playing), 0);
    EXPECT_FALSE(TakesTouches(WindowType::DebugButton));
}

// One row of the fade table; the calls are made back to back without a tick between them, so they
// compete within the same frame.
struct VisibilityCase {
    const char* intent;
    std::vector<std::pair<bool, float>> calls; // (shown, duration), made in one frame
    // May be shorter than the fade, as in the row that stops after 0.2 s of a 0.3 s fade to look
    // at the window midway.
    float seconds;                             // then run this long
    std::vector<std::string> hooks;            // hooks of the Home window from the calls on
    bool drawn;
    // A negative value skips the alpha check, for a window that is caught in the middle of its
    // fade.
    float alpha;
};

TEST_F(ManagerFixture, FadesRunTheirHooksInTheOrderTheyStartAndEnd) {
    // In the last row both fades start in the same frame. The hide ends after about 0.1 s, logs
    // DidDisappear with the canvas on and then switches it off. The show runs on to 0.3 s, so its
    // DidAppear is logged with "-" and alpha ends at 1 on a canvas that is not drawn.
    const VisibilityCase cases[] = {
        {"hide then show in one frame: the hide's steps first, the window ends shown",
         {{false, 0}, {true, 0}},
         0.02f,
         {"Home:WillDisappear-", "Home:DidDisappear-", "Home:WillAppear+", "Home:DidAppear+"},
         true,
         1},
        {"show then hide in one frame: the window ends hidden and not drawn",
         {{true, 0}, {false, 0}},
         0.02f,
         {"Home:WillAppear+", "Home:DidAppear+", "Home:WillDisappear+", "Home:DidDisappear+"},
         false,
         0},
        {"a fade of 0.3 s: the canvas is on when it starts, the end hook waits for the fade",
         {{true, 0.3f}},
         0.2f,
         {"Home:WillAppear+"},
         true,
         -1},
        {"two overlapping fades both run; the later end decides",
         {{true, 0.3f}, {false, 0.1f}},
         0.5f,
         {"Home:WillAppear+", "Home:WillDisappear+", "Home:DidDisappear+", "Home:DidAppear-"},
         false,
         1},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.intent);
        // Brings each row to the same start, hidden with the canvas off. In the first row no tick
        // has run yet, so the wait below also takes in the hide at scene start, and the clear
        // drops its entries.
        manager->SetWindowVisible(WindowType::Home, false, 0, 0);
        t.world.TickSeconds(0.5f); // lets the fades of the case before end
        hooks.clear();
        for (const auto& [shown, duration] : c.calls) {
            manager->SetWindowVisible(WindowType::Home, shown, duration, 0);
        }
        EXPECT_TRUE(hooks.empty()); // never inside the call
        t.world.TickSeconds(c.seconds);
        EXPECT_EQ(hooks, c.hooks);
        EXPECT_EQ(Drawn(WindowType::Home), c.drawn);
        if (c.alpha >= 0) {
            EXPECT_FLOAT_EQ(Alpha(WindowType::Home), c.alpha);
        }
    }
}

TEST_F(ManagerFixture, InputFollowsAtOnceAndTemplateTypesAndPlainWindowsKeepTheirCanvas) {
    t.world.Tick();
    manager->SetWindowVisible(WindowType::Result, true, 0.3f, 0);
    EXPECT_TRUE(TakesTouches(WindowType::Result)); // while still transparent
    // Longer than the 0.3 s fade, so the window is fully shown before the hide is requested.
    t.world.TickSeconds(0.5f);
    manager->SetWindowVisible(WindowType::Result, false, 0.3f, 0);
    EXPECT_FALSE(TakesTouches(WindowType::Result)); // at once, though still visible
    EXPECT_EQ(Alpha(WindowType::Result), 1);

    // No tick has run since the hide of Result was requested, so its two hooks are still to come.
    // They must be the only entries, which shows that the two template types and the unknown value
    // 42 are ignored.
    hooks.clear();
    manager->SetWindowVisible(WindowType::TemplateResult, true, 0, 0);
    manager->SetWindowVisible(WindowType::TemplateFailed, true, 0, 0);
    manager->SetWindowVisible(static_cast<WindowType>(42), true, 0, 0);
    t.world.TickSeconds(0.5f);
    EXPECT_EQ(hooks, (std::vector<std::string>{"Result:WillDisappear+", "Result:DidDisappear+"}));

    // Switched off by hand first, so that a manager that turned the canvas on while showing the
    // window would be caught; the alpha still has to reach 1.
    Window(WindowType::Playing).GetComponent<Canvas>()->SetEnabled(false);
    manager->SetWindowVisible(WindowType::Playing, true, 0, 0);
    t.world.Tick();
    EXPECT_FALSE(Drawn(WindowType::Playing)); // never touched by the manager
    EXPECT_EQ(Alpha(WindowType::Playing), 1);
}

TEST_F(ManagerFixture, LevelMilestonesSwitchTheWindowsWithTheirTiming) {
    t.world.Tick();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    t.world.Tick();
    EXPECT_EQ(Alpha(WindowType::Home), 1);
    EXPECT_FALSE(TakesTouches(WindowType::DebugButton)); // not unlocked in this run

    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    t.world.Tick();
    EXPECT_EQ(Alpha(WindowType::Home), 0);
    EXPECT_EQ(Alpha(WindowType::Playing), 1);

    hooks.clear();
    InGameEvents::Trigger(GameEventType::LastPhaseEnded);
    t.world.Tick();
    EXPECT_EQ(Alpha(WindowType::Playing), 0);
    // The result window comes late on purpose: no hook after one tick and 0.45 s, the start hook
    // within the next 0.1 s, and full alpha at most 0.3 s later.
    t.world.TickSeconds(0.45f);
    EXPECT_TRUE(hooks.empty());
    t.world.TickSeconds(0.1f);
    EXPECT_EQ(hooks, std::vector<std::string>{"Result:WillAppear+"});
    t.world.TickSeconds(0.3f);
    EXPECT_EQ(Alpha(WindowType::Result), 1);
    EXPECT_EQ(hooks.back(), "Result:DidAppear+");

    hooks.clear();
    InGameEvents::Trigger(GameEventType::EnemyReachDeadArea); // raised between frames
    EXPECT_EQ(Alpha(WindowType::Playing), 0);
    EXPECT_TRUE(hooks.empty());
    t.world.Tick(); // the next frame starts the fade
    EXPECT_EQ(hooks, std::vector<std::string>{"Failed:WillAppear+"});

    // A system event, not a game event; it is the one SettingWindow raises after a long press on
    // the version text.
    InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
    t.world.Tick();
    EXPECT_EQ(Alpha(WindowType::DebugButton), 1);
    EXPECT_TRUE(TakesTouches(WindowType::DebugButton));
}

TEST(UIManagerCreative, NoResultWindowButTheFailureWindowStillComes) {
    UiTestWorld t(true);
    std::vector<std::string> hooks;
    UIManager* manager = nullptr;
    {
        World::BuildScope scope(t.world);
        SceneObject& root = t.CanvasRoot("UIManager");
        manager = &root.AddComponent<UIManager>();
        // Only three windows are registered here, so the manager also has to start and handle
        // events with the other types unset.
        manager->SetWindow(WindowType::Playing, &t.WindowRoot(root, "Playing").AddComponent<PlainWindow>());
        manager->SetWindow(WindowType::Result,
                           &t.WindowRoot(root, "Result").AddComponent<HookWindow>("Result", hooks));
        manager->SetWindow(WindowType::Failed,
                           &t.WindowRoot(root, "Failed").AddComponent<HookWindow>("Failed", hooks));
    }
    t.world.Tick();
    // Shown by hand because no level start is triggered; without it the later check for alpha 1
    // could not prove that the end of the level left this window alone.
    manager->SetWindowVisible(WindowType::Playing, true, 0, 0);
    t.world.Tick();
    hooks.clear();
    InGameEvents::Trigger(GameEventType::LastPhaseEnded);
    // A full second is well past the half second or so after which the result window appears under
    // normal settings.
    t.world.TickSeconds(1);
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(manager->GetWindow(WindowType::Playing)->Owner().GetComponent<FadeGroup>()->Alpha(), 1);
    InGameEvents::Trigger(GameEventType::EnemyReachDeadArea);
    t.world.TickSeconds(0.1f);
    EXPECT_EQ(hooks, std::vector<std::string>{"Failed:WillAppear+"});
}

} // namespace
} // namespace crowdrig

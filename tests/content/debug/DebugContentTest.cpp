/*
 * Drives the debug windows and debug scenes the way a finger would and checks what changes in the
 * game behind them. Each test makes its own fixture, boots one scene, ticks, then taps or sets a
 * control and reads the result from the manager, the save data, the localization or the scene
 * name. One test builds the debug windows before the window manager, to show that the build order
 * does not matter. Some of the settings read here are static members, so they belong to the run
 * and not to a fixture.
 */
#include "tests/content/debug/DebugContentFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/debug/DebugCameraView.h"
#include "game/debug/DebugUIView.h"

namespace crowdrig {
namespace {

TEST(DebugContent, TheDebugButtonOpensTheWindowWhoseTabsAndCloseButtonWork) {
    DebugContentFixture f;
    ASSERT_TRUE(f.world.Boot("Main"));
    f.world.Tick();
    SceneObject& ui = *f.Root("UI");
    SceneObject& window = DebugContentFixture::Find(ui, DEBUG_WINDOW_NAME);
    SceneObject& buttonWindow = DebugContentFixture::Find(ui, DEBUG_BUTTON_WINDOW_NAME);
    auto* debugWindow = window.GetComponent<DebugWindow>();
    ASSERT_NE(debugWindow, nullptr);
    EXPECT_EQ(f.manager->GetWindow(WindowType::DebugMenu), debugWindow);
    EXPECT_EQ(debugWindow->GetUIManager(), f.manager);
    EXPECT_FALSE(window.GetComponent<Canvas>()->IsEnabled()); // hidden with the others at start

    f.manager->SetWindowVisible(WindowType::DebugButton, true, 0, 0); // as after the unlock
    f.world.Tick();
    // The button is tapped at its screen centre, so this also proves that its window is shown and
    // that nothing covers the button.
    f.Tap(DebugContentFixture::Centre(DebugContentFixture::Find(buttonWindow, "DebugMenuButton")));
    EXPECT_TRUE(window.GetComponent<Canvas>()->IsEnabled());
    EXPECT_TRUE(SaveDataManager::Instance()->PresetData().DebugSettingPresets.contains("Default"));
    EXPECT_EQ(debugWindow->CurrentTab(), DebugMenuTab::General);
    f.world.Tick();
    SceneObject& presets = DebugContentFixture::Find(window, "PresetDropdown");
    EXPECT_EQ(DebugContentFixture::Find(presets, "Caption").GetComponent<Text>()->GetText(), "Default");

    // The third tab button shows the UI view; its master switch hides every element's objects.
    SceneObject& panel = DebugContentFixture::Find(window, "Panel");
    std::vector<SceneObject*> tabs;
    // The tab buttons share one name, so `Find` could only ever give the first. Collecting them in
    // child order makes the index the tab number: 2 is the UI tab and 3 the camera tab.
    for (SceneObject* child : panel.Children()) {
        if (child->Name() == "TabButton") {
            tabs.push_back(child);
        }
    }
    ASSERT_EQ(tabs.size(), 4u);
    f.Tap(DebugContentFixture::Centre(*tabs[2]));
    EXPECT_EQ(debugWindow->CurrentTab(), DebugMenuTab::UI);
    SceneObject& allUI = DebugContentFixture::Find(window, "AllUIToggle");
    f.Tap(DebugContentFixture::Centre(DebugContentFixture::Find(allUI, "Switch")));
    // Read through the class and not through `debugWindow`: the settings being edited are static.
    EXPECT_FALSE(DebugWindow::EditingSettings.Get().ShowAllUI);

    // The camera view found the scene's playing camera by its name.
    InGameEvents::Trigger(GameEventType::SuccessCameraInit);
    f.Tap(DebugContentFixture::Centre(*tabs[3]));
    Slider* fov = DebugContentFixture::Find(window, "CameraView")
                      .GetComponentInChildren<DebugCameraView>()
                      ->GetSlider(DebugCameraSlider::FOV);
    // The value is set on the slider but read from the camera the fixture built, so the view must
    // have passed it on.
    fov->SetValue(90);
    EXPECT_FLOAT_EQ(f.playingCam->FieldOfView(), 90);

    f.Tap(DebugContentFixture::Centre(DebugContentFixture::Find(panel, "DebugCloseButton")));
    // Closing gets 0.4 seconds before the check, so a hide that takes a few frames also passes.
    f.world.TickSeconds(0.4f);
    EXPECT_FALSE(window.GetComponent<Canvas>()->IsEnabled());
}

TEST(DebugContent, TheUIViewGovernsTheRealWindowsObjects) {
    DebugContentFixture f(true);
    ASSERT_TRUE(f.world.Boot("Main"));
    f.world.Tick();
    SceneObject& ui = *f.Root(UI_ROOT_NAME);
    SceneObject& window = DebugContentFixture::Find(ui, DEBUG_WINDOW_NAME);
    EXPECT_EQ(f.manager->GetWindow(WindowType::DebugMenu), window.GetComponent<DebugWindow>());
    // The window is shown directly through the manager and no tab is tapped; the test works the
    // view's toggles itself.
    f.manager->SetWindowVisible(WindowType::DebugMenu, true, 0, 0);
    f.world.Tick();
    auto* view = window.GetComponentInChildren<DebugUIView>(true);
    ASSERT_NE(view, nullptr);
    // Each row pairs a toggle with the name of one object it must switch. The names are looked up
    // from the UI root, so a renamed object fails in its own traced row.
    const struct {
        DebugUIElement element;
        const char* object;
    } cases[] = {
        {DebugUIElement::SettingsButton, SETTING_BUTTON_NAME},
        {DebugUIElement::Coin, "StoredCoin"},
        {DebugUIElement::CurrentLevel, "LevelText"},
        {DebugUIElement::Onboarding, "BuildHint"},
        {DebugUIElement::FailUI, "FailedWindow"},
        {DebugUIElement::EndUI, "ResultWindow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        SceneObject& governed = DebugContentFixture::Find(ui, c.object);
        // Without this the check for false could pass on an object that was inactive from the
        // start.
        ASSERT_TRUE(governed.IsActiveSelf());
        view->GetToggle(c.element)->SetIsOn(false);
        EXPECT_FALSE(governed.IsActiveSelf());
        // Switching back on proves the other direction and leaves the objects active for the next
        // row.
        view->GetToggle(c.element)->SetIsOn(true);
        EXPECT_TRUE(governed.IsActiveSelf());
    }
}

TEST(DebugContent, WindowsBuiltBeforeTheWindowManagerJoinItBeforeTheFirstFrame) {
    DebugContentFixture f;
    // The fixture registers these templates only when made with windows, so a test that builds the
    // UI itself has to do it before the boot.
    RegisterUiTemplates(f.world);
    f.world.RegisterScene("DebugFirst", 9, [](World& w) {
        World::BuildScope scope(w);
        // Runs while the scene has no window manager yet; the next call brings it.
        BuildDebugInMainScene(w);
        BuildUiInMainScene(w);
    });
    ASSERT_TRUE(f.world.Boot("DebugFirst"));
    f.world.Tick();
    // Looked up in the world because `f.manager` is filled only by the "Main" builder, which does
    // not run in this test.
    auto* manager = f.world.FindFirstComponent<UIManager>();
    auto* window = f.world.FindFirstComponent<DebugWindow>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(window, nullptr);
    // The window has to sit under the manager's own object as well as be known to it; the next two
    // checks cover the link in both directions.
    EXPECT_EQ(window->Owner().Parent(), &manager->Owner());
    EXPECT_EQ(window->GetUIManager(), manager);
    EXPECT_EQ(manager->GetWindow(WindowType::DebugMenu), window);
    EXPECT_FALSE(window->Owner().GetComponent<Canvas>()->IsEnabled());
    manager->SetWindowVisible(WindowType::DebugButton, true, 0, 0);
    f.world.Tick();
    f.Tap(DebugContentFixture::Centre(DebugContentFixture::Find(manager->Owner(), "DebugMenuButton")));
    EXPECT_TRUE(window->Owner().GetComponent<Canvas>()->IsEnabled());
}

TEST(DebugContent, DebugScenesLeadToEachOtherAndTheLanguageMenuSwitchesTheLanguage) {
    DebugContentFixture f;
    ASSERT_TRUE(f.world.Boot("DebugMenu"));
    f.world.Tick();
    SceneObject* content = f.Root("Canvas");
    ASSERT_NE(content, nullptr);
    f.Tap(DebugContentFixture::Centre(DebugContentFixture::Find(*content, "SelectLangButton")));
    // The tap asks for the scene, and the tick after it is what makes the new one active.
    f.world.Tick();
    EXPECT_EQ(f.world.ActiveSceneName(), "SelectLanguage");
    f.world.Tick();
    // Fetched again because the earlier pointer was to the canvas of the scene just left.
    content = f.Root("Canvas");
    SceneObject& grid = DebugContentFixture::Find(*content, "Grid");
    // One button for each language the fixture passes to its recording localization: English,
    // Japanese and German.
    ASSERT_EQ(grid.ChildCount(), 3u);
    std::vector<std::string> labels;
    for (SceneObject* button : grid.Children()) {
        labels.push_back(button->Child(0).GetComponent<Text>()->GetText());
    }
    EXPECT_EQ(labels, f.localization->EnabledLanguages());
    // Index 1 is the second label, "Japanese". The tap both sets the language and leads on to
    // "Main", whose builder must then have run exactly once.
    f.Tap(DebugContentFixture::Centre(grid.Child(1)));
    EXPECT_EQ(f.localization->CurrentLanguage(), "Japanese");
    f.world.Tick();
    EXPECT_EQ(f.world.ActiveSceneName(), "Main");
    EXPECT_EQ(f.mainLoads, 1);
}

TEST(DebugContent, TheDebugMenuSceneShowsAndSetsTheRunWideSwitches) {
    DebugContentFixture f;
    // Set before the boot, so the banner toggle can only be off if the scene reads the switch
    // while it is being built or started.
    DebugMenuController::ShowBannerAds = false;
    ASSERT_TRUE(f.world.Boot("DebugMenu"));
    f.world.Tick();
    SceneObject& content = *f.Root("Canvas");
    // Finds the row by its name and then the child named "Switch" that carries the toggle. It
    // searches anew on each call, so no pointer is kept between taps.
    auto toggle = [&](const char* name) {
        return DebugContentFixture::Find(DebugContentFixture::Find(content, name), "Switch")
            .GetComponent<Toggle>();
    };
    EXPECT_TRUE(toggle("ShowInterstitialToggle")->IsOn());
    EXPECT_FALSE(toggle("ShowBannerToggle")->IsOn());
    EXPECT_FALSE(toggle("SendAnalyticsEventToggle")->IsOn());
    // The switch looks off too: its knob sits at the left end of its track.
    const Rect2D track = toggle("SendAnalyticsEventToggle")->Rect()->ScreenRect();
    const Rect2D knob = DebugContentFixture::Find(toggle("SendAnalyticsEventToggle")->Owner(), "Knob")
                            .GetComponent<RectTransform>()
                            ->ScreenRect();
    // Compares centres, not edges. With a track from 100 to 160 and a knob from 104 to 128 the
    // centres are 130 and 116, so the knob counts as left.
    EXPECT_LT(knob.x + knob.width * 0.5f, track.x + track.width * 0.5f);
    f.Tap(DebugContentFixture::Centre(toggle("SendAnalyticsEventToggle")->Owner()));
    EXPECT_TRUE(DebugMenuController::SendAnalyticsEvent());
    f.Tap(DebugContentFixture::Centre(DebugContentFixture::Find(content, "MaxCoinButton")));
    EXPECT_EQ(SaveDataManager::Instance()->Data().StoredCoin, DebugMenuController::MAX_COIN);
    f.Tap(DebugContentFixture::Centre(DebugContentFixture::Find(content, "SelectLevelButton")));
    f.world.Tick();
    EXPECT_EQ(f.world.ActiveSceneName(), "SelectLevel");
    // Takes the canvas of the scene that is active now; `content` still refers to the one in
    // "DebugMenu".
    f.Tap(DebugContentFixture::Centre(DebugContentFixture::Find(*f.Root("Canvas"), "BackButton")));
    f.world.Tick();
    EXPECT_EQ(f.world.ActiveSceneName(), "DebugMenu");
}

} // namespace
} // namespace crowdrig

/*
 * Builds a small world holding the debug window, its four views and the game objects those views
 * control, so that tests can operate the controls and watch the results. The constructor loads the
 * settings, fills the key-value store, installs recording services, creates the save manager and
 * then builds the window, ending with one tick. A test then usually calls OpenWindow, changes a
 * control through one of the public pointers, and reads the recorded services, log lines or scene
 * objects. The fixture is an ordinary class and not a gtest base, so a test can create one from
 * the values an earlier one stored. A separate event log subscribes itself to the bus for as long
 * as it exists.
 */
#pragma once
#include "engine/camera/CameraShake.h"
#include "engine/camera/FramingFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/debug/DebugCameraView.h"
#include "game/debug/DebugGeneralView.h"
#include "game/debug/DebugMenuController.h"
#include "game/debug/DebugObjectView.h"
#include "game/debug/DebugUIView.h"
#include "game/debug/DebugWindow.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace crowdrig {

/// Records the debug events raised on the bus.
class DebugEventLog final : public IEventSubscribable<DebugEventType> {
public:
    DebugEventLog() { InGameEvents::Subscribe(this); }
    // The bus was given this object's address, so it has to be taken off before the object goes
    // away. Otherwise a later event would call into a destroyed log.
    ~DebugEventLog() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(DebugEventType e) override { events.push_back(e); }
    std::vector<DebugEventType> events;
};

/// Every save store text, to start a later "run" from what an earlier one stored.
using StoredValues = std::map<std::string, std::string, std::less<>>;

/// A fresh run: one bound world with recording services, a save manager, and the debug window
/// with its four views built from plain controls (no layout), as the scene would wire them.
class DebugFixture {
public:
    explicit DebugFixture(const StoredValues& stored = {}) {
        test::LoadSettingsOrFail();
        auto store = std::make_unique<RecordingKeyValueStore>();
        // Stored texts go in before the services and the save manager exist, so a second run finds
        // them already present, as it would after a restart.
        for (const auto& [key, text] : stored) {
            store->Save(key, text);
        }
        // The plain pointer is taken while the unique_ptr still owns the store. The move in the
        // next statement leaves `store` empty, and the pointer is what lets tests look into it
        // afterwards.
        saveStore = store.get();
        const test::RecordingServices services =
            test::AddRecordingServices(world, std::move(store),
                                       std::make_unique<RecordingLocalization>(
                                           std::vector<std::string>{"English", "Japanese", "German"}));
        prefs = services.prefs;
        haptics = services.haptics;
        localization = services.localization;
        // The sink keeps `this` and appends each message as its own string, because the
        // string_view it receives need not outlive the call.
        world.GetLog().SetSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
        save = &world.CreateObject("SaveDataManager").AddComponent<SaveDataManager>();
        // The main scene reloads into this same build.
        world.RegisterScene("Main", 1, [this](World&) { ++mainLoads; });
        BuildWindow();
        world.Tick();
    }

    // Creates a child object with a RectTransform and then the requested control on it. The
    // returned reference is to the control, and the object is reached through the control.
    template <class T> T& Control(SceneObject& parent, const char* name) {
        SceneObject& o = world.CreateObject(name, &parent);
        o.AddComponent<RectTransform>();
        return o.AddComponent<T>();
    }
    // These objects hang under the UI root and not under the debug window, so hiding one does not
    // affect the window. The root must already exist, which BuildWindow ensures by creating it
    // first.
    SceneObject& Governed(const char* name) { return world.CreateObject(name, &uiRoot()); }
    SceneObject& uiRoot() { return *_uiRoot; }

    void BuildWindow() {
        World::BuildScope scope(world);
        _uiRoot = &world.CreateObject("UI");
        SceneObject& windowObject = world.CreateObject("DebugWindow", _uiRoot);
        // The three arrays share one index order throughout: 0 general, 1 object, 2 UI, 3 camera.
        // SetViews and SetTabButtons receive them in that order, so changing it means changing the
        // view blocks as well.
        SceneObject* views[4];
        FadeGroup* groups[4];
        Image* tabs[4];
        for (int i = 0; i < 4; ++i) {
            views[i] = &world.CreateObject("view", &windowObject);
            groups[i] = &views[i]->AddComponent<FadeGroup>();
            tabs[i] = &Control<Image>(windowObject, "tab");
        }
        general = &views[0]->AddComponent<DebugGeneralView>();
        presetName = &Control<TextInput>(*views[0], "presetName");
        presetDropdown = &Control<Dropdown>(*views[0], "presets");
        message = &Control<Text>(*views[0], "message");
        langDropdown = &Control<Dropdown>(*views[0], "languages");
        coinInput = &Control<TextInput>(*views[0], "coins");
        general->SetPresetControls(presetName, presetDropdown, message);
        general->SetLangDropdown(langDropdown);
        general->SetCoinValueInput(coinInput);

        object = &views[1]->AddComponent<DebugObjectView>();
        fogToggle = &Control<Toggle>(*views[1], "fog");
        envToggle = &Control<Toggle>(*views[1], "env");
        // The starting state is set without notifying, so putting a toggle to on is not mistaken
        // for a tester's click.
        fogToggle->SetIsOnWithoutNotify(true);
        envToggle->SetIsOnWithoutNotify(true);
        envRoot = &world.CreateObject("Environments");
        object->SetToggles(fogToggle, envToggle, nullptr);
        object->SetEnvRoot(envRoot);

        uiView = &views[2]->AddComponent<DebugUIView>();
        allToggle = &Control<Toggle>(*views[2], "all");
        allToggle->SetIsOnWithoutNotify(true);
        uiView->SetAllUIToggle(allToggle);
        // The index is cast straight to the enum, which relies on the elements being numbered from
        // 0 without gaps up to the count. The slider loop further down relies on the same thing.
        for (size_t i = 0; i < DEBUG_UI_ELEMENT_COUNT; ++i) {
            elementToggles[i] = &Control<Toggle>(*views[2], "toggle");
            elementToggles[i]->SetIsOnWithoutNotify(true);
            uiView->SetToggle(static_cast<DebugUIElement>(i), elementToggles[i]);
        }
        settingsButton = &Governed("SettingsButton");
        // Two objects stand behind the one coin toggle, so a test can see that a toggle reaches
        // its whole list and not just the first entry.
        coinViews = {&Governed("CoinA"), &Governed("CoinB")};
        failWindow = &Governed("FailedWindow");
        uiView->SetObjects(DebugUIElement::SettingsButton, {settingsButton});
        uiView->SetObjects(DebugUIElement::Coin, coinViews);
        uiView->SetObjects(DebugUIElement::FailUI, {failWindow});

        SceneObject& camObject = world.CreateObject("PlayingCam");
        // The angles, field of view and damping are different numbers, with damping at 0.5, 1.5
        // and 2.5 per axis. A slider that read the wrong property or axis would therefore show a
        // recognisably different value.
        camObject.GetTransform().SetLocalEulerAngles({35, 200, 0});
        playingCam = &camObject.AddComponent<VirtualCamera>();
        playingCam->SetFieldOfView(55);
        framing = &camObject.AddComponent<FramingFollow>();
        framing->SetDamping({0.5f, 1.5f, 2.5f});
        shake = &camObject.AddComponent<CameraShake>();
        camera = &views[3]->AddComponent<DebugCameraView>();
        shakeToggle = &Control<Toggle>(*views[3], "shake");
        camera->SetShakeToggle(shakeToggle);
        for (size_t i = 0; i < DEBUG_CAMERA_SLIDER_COUNT; ++i) {
            sliders[i] = &Control<Slider>(*views[3], "slider");
            labels[i] = &Control<Text>(*views[3], "label");
            camera->SetSlider(static_cast<DebugCameraSlider>(i), sliders[i], labels[i]);
        }
        camera->SetPlayingCam(playingCam);
        camera->SetImpulseSource(shake);

        // The window component comes last, when the fade groups and tab images it is handed have
        // all been created.
        window = &windowObject.AddComponent<DebugWindow>();
        window->SetViews(groups[0], groups[1], groups[2], groups[3]);
        window->SetTabButtons(tabs[0], tabs[1], tabs[2], tabs[3]);
        for (int i = 0; i < 4; ++i) {
            viewGroups[i] = groups[i];
            tabButtons[i] = tabs[i];
        }
    }

    /// The cameras are bound, then the tester opens the window for the first time.
    void OpenWindow() {
        // The camera event is triggered before the window appears, so the views open with the
        // cameras already announced. The tick afterwards lets work started by the opening run once
        // before the test looks.
        InGameEvents::Trigger(GameEventType::SuccessCameraInit);
        window->WindowWillAppear();
        world.Tick();
    }
    PresetSaveData& Presets() { return save->PresetData(); }
    // Searches all lines collected since the constructor set the sink. The list is not cleared
    // here, so a test interested in one step has to clear it beforehand.
    bool Logged(std::string_view part) const { return test::AnyLineHas(lines, part); }
    bool LoggedInfo(std::string_view part) const { return test::AnyInfoLineHas(lines, part); }

    World world;
    // Declared after `world`, so it is constructed once the world exists and destroyed before the
    // world is. Swapping the two declarations would bind a world that has not been constructed
    // yet.
    GameWorld::Binding binding{world};
    std::vector<std::string> lines;
    RecordingKeyValueStore* saveStore = nullptr;
    StorePlayerPrefs* prefs = nullptr;
    RecordingHaptics* haptics = nullptr;
    RecordingLocalization* localization = nullptr;
    SaveDataManager* save = nullptr;
    // Counts runs of the Main scene's builder, so a test can tell that a reload really took place
    // and how many times.
    int mainLoads = 0;

    DebugWindow* window = nullptr;
    FadeGroup* viewGroups[4] = {};
    Image* tabButtons[4] = {};
    DebugGeneralView* general = nullptr;
    TextInput* presetName = nullptr;
    Dropdown* presetDropdown = nullptr;
    Text* message = nullptr;
    Dropdown* langDropdown = nullptr;
    TextInput* coinInput = nullptr;
    DebugObjectView* object = nullptr;
    Toggle* fogToggle = nullptr;
    Toggle* envToggle = nullptr;
    SceneObject* envRoot = nullptr;
    DebugUIView* uiView = nullptr;
    Toggle* allToggle = nullptr;
    Toggle* elementToggles[DEBUG_UI_ELEMENT_COUNT] = {};
    SceneObject* settingsButton = nullptr;
    std::vector<SceneObject*> coinViews;
    SceneObject* failWindow = nullptr;
    DebugCameraView* camera = nullptr;
    VirtualCamera* playingCam = nullptr;
    FramingFollow* framing = nullptr;
    CameraShake* shake = nullptr;
    Toggle* shakeToggle = nullptr;
    Slider* sliders[DEBUG_CAMERA_SLIDER_COUNT] = {};
    Text* labels[DEBUG_CAMERA_SLIDER_COUNT] = {};

private:
    SceneObject* _uiRoot = nullptr;
};

} // namespace crowdrig

/*
 * Drives the debug window through the controls of a fixture world and checks what reaches the
 * preset save data, the event log, the message label, the haptics and the scene. Most tests open
 * the window, change toggles, sliders or text fields, call a button handler, and compare the
 * stored presets with the static DebugWindow::EditingSettings, which holds the edits on screen.
 * Because that state is static, tests that need a clean start build a new fixture. An event log
 * hears only what happens after its construction, so where it is built decides which events a test
 * sees. The later tests cover the general tools: data reset, coin input, skins, language and the
 * message pulse.
 */
#include "tests/game/debug/DebugFixture.h"

#include "game/debug/CoinInput.h"

#include <optional>

namespace crowdrig {
namespace {

using E = DebugEventType;

TEST(DebugPresets, FirstOpeningStoresDefaultFromTheViewsDefaultsAndSyncsEveryView) {
    DebugFixture f;
    // Built before the window opens, so that it records the events raised by the opening itself.
    DebugEventLog log;
    f.OpenWindow();

    const PresetSaveData& presets = f.Presets();
    // An assertion that stops the test, because the lines below read the single preset by its
    // name.
    ASSERT_EQ(presets.DebugSettingPresets.size(), 1u);
    EXPECT_EQ(presets.CurrentPresetName, "Default");
    const DebugSettings& stored = presets.GetDebugPreset("Default");
    EXPECT_TRUE(DebugWindow::HasEditingSettings);
    // The camera view's defaults come from the playing camera, recorded when it was bound.
    EXPECT_TRUE(stored.EnableCamShake);
    EXPECT_NEAR(stored.PlayingCamRotX, 35, 1e-3);
    // The stored preset keeps the camera's own yaw of 200, while the editing settings checked
    // further down hold 180, the value the slider allowed. Right after the first opening the two
    // may therefore differ.
    EXPECT_NEAR(stored.PlayingCamRotY, 200, 1e-3);
    EXPECT_FLOAT_EQ(stored.PlayingCamDampingZ, 2.5f);
    EXPECT_FLOAT_EQ(stored.PlayingCamFOV, 55);
    EXPECT_TRUE(stored.ShowAllUI && stored.ShowEndUI && stored.EnableFog && stored.ShowEnv);
    // The whole vector is compared, so order counts: the views are asked for their defaults before
    // they are told to sync, since the preset to sync from has to exist first.
    EXPECT_EQ(log.events, (std::vector<E>{E::NeedsDefaultValues, E::NeedsSyncSettings}));
    EXPECT_TRUE(f.saveStore->Values().contains(SaveDataManager::PresetSaveDataKey));
    EXPECT_TRUE(f.LoggedInfo("DEBUG MENU --> Create Default Setings"));
    EXPECT_TRUE(f.LoggedInfo("DEBUG CAMERA VIEW --> Sync Settings"));
    // Synced controls: the yaw of 200 degrees is held to the slider's range; the label follows.
    EXPECT_FLOAT_EQ(f.sliders[1]->Value(), 180);
    EXPECT_FLOAT_EQ(DebugWindow::EditingSettings.Get().PlayingCamRotY, 180);
    EXPECT_EQ(f.labels[1]->GetText(), "180.0");
    EXPECT_EQ(f.presetDropdown->Options(), (std::vector<std::string>{"Default"}));
    EXPECT_EQ(f.langDropdown->SelectedText(), "English");
    EXPECT_EQ(f.window->CurrentTab(), DebugMenuTab::General);
}

/// One preset operation from a state holding "Default" and "A", with "A" current.
struct PresetCase {
    const char* what;
    // Runs once "A" is current, and before the label, the journal and the haptics are emptied and
    // the log is built, so nothing it causes counts towards the expectations below.
    void (*setup)(DebugFixture&); // may be null
    void (*act)(DebugFixture&);
    // The label is emptied just before the act, so "" means that the operation left it alone.
    const char* message; // "" when none is shown
    // When empty, the log has to stay empty and the edits on screen have to stay as they were.
    std::optional<E> event;
    // This name must also be a key among the stored presets, so a deletion can never leave a
    // dangling current name.
    const char* currentAfter;
    bool saved;
};

// Takes the user's path: the name goes into the text field and the button handler reads it from
// there. The new preset takes the edits on screen, so callers change their toggles first.
void Create(DebugFixture& f, const char* name) {
    f.presetName->SetText(name);
    f.general->OnClickCreatePresetButton();
}

// Picks an entry by name, as a user would. "Ghost" is added to the options every time so that a
// row can choose an entry without a preset behind it.
void ChooseInDropdown(DebugFixture& f, const std::string& name) {
    std::vector<std::string> options = f.presetDropdown->Options();
    options.push_back("Ghost"); // an entry that names no preset
    f.presetDropdown->SetOptions(options);
    // The name has to be a listed preset or "Ghost". Any other name would give the end iterator,
    // and so an index one past the last option. With two presets listed, "Ghost" is found at index
    // 2.
    const auto at = std::find(options.begin(), options.end(), name);
    f.presetDropdown->SetValue(static_cast<int>(at - options.begin()));
}

// Has the plain function signature that both setup and act take, so it serves as preparation in
// the "Default is not ..." rows and as the tested operation in the last one.
void ChooseDefault(DebugFixture& f) {
    ChooseInDropdown(f, "Default");
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// PresetCase. Rows without an event are the refused or ignored operations; they also expect no
// save and an unchanged current preset.
const PresetCase PRESET_CASES[] = {
    {"blank name is refused",
     nullptr,
     [](DebugFixture& f) { Create(f, "   "); },
     "<color=red>Empty</color>",
     {},
     "A",
     false},
    {"empty name is refused",
     nullptr,
     [](DebugFixture& f) { Create(f, ""); },
     "<color=red>Empty</color>",
     {},
     "A",
     false},
    {"taken name is refused",
     nullptr,
     [](DebugFixture& f) { Create(f, "A"); },
     "<color=red>Already exists</color>",
     {},
     "A",
     false},
    {"names compare with case", nullptr, [](DebugFixture& f) { Create(f, "a"); },
     "<color=green>Created!</color>", E::PresetCreated, "a", true},
    {"new name is created and made current", nullptr, [](DebugFixture& f) { Create(f, "B"); },
     "<color=green>Created!</color>", E::PresetCreated, "B", true},
    {"current preset is overwritten", nullptr,
     [](DebugFixture& f) { f.general->OnClickOverwritePresetButton(); }, "<color=green>Saved!</color>",
     E::PresetOverwrote, "A", true},
    {"current preset is deleted, Default follows", nullptr,
     [](DebugFixture& f) { f.general->OnClickDeletePresetButton(); }, "<color=green>Deleted!</color>",
     E::PresetDeleted, "Default", true},
    {"Default is not overwritten",
     ChooseDefault,
     [](DebugFixture& f) { f.general->OnClickOverwritePresetButton(); },
     "<color=red>Default is not editable</color>",
     {},
     "Default",
     false},
    {"Default is not deleted",
     ChooseDefault,
     [](DebugFixture& f) { f.general->OnClickDeletePresetButton(); },
     "<color=red>Default is not editable</color>",
     {},
     "Default",
     false},
    {"dropdown change to an unknown name is ignored",
     nullptr,
     [](DebugFixture& f) { ChooseInDropdown(f, "Ghost"); },
     "",
     {},
     "A",
     false},
    {"dropdown change to Default", nullptr, ChooseDefault, "", E::PresetChanged, "Default", true},
};

TEST(DebugPresets, OperationsFollowTheirRulesWithTheirMessagesAndEvents) {
    for (const PresetCase& c : PRESET_CASES) {
        SCOPED_TRACE(c.what);
        // A new fixture for each row, so that presets created or deleted by one row cannot change
        // the outcome of the next.
        DebugFixture f;
        f.OpenWindow();
        // Makes "A" differ from "Default". If an operation loaded the wrong one of the two, the
        // comparison of the settings at the end would show it.
        f.elementToggles[static_cast<size_t>(DebugUIElement::Coin)]->SetIsOn(false); // an edit in A
        Create(f, "A");
        f.world.Tick();
        if (c.setup != nullptr) {
            c.setup(f);
            f.world.Tick();
        }
        // Makes the edits on screen differ from the stored "A". Reloading a preset drops this
        // edit, while storing carries it into the preset, so the final comparison can tell the two
        // apart.
        f.elementToggles[static_cast<size_t>(DebugUIElement::SettingsButton)]->SetIsOn(false); // unsaved edit
        // Opening the window and creating "A" have already left a message, a save and a pulse.
        // They are emptied here so that the checks see only the effects of the act.
        f.message->SetText("");
        f.saveStore->ClearJournal();
        f.haptics->Clear();
        // A copy by value, because the act may change the static settings in place.
        const DebugSettings editedBefore = DebugWindow::EditingSettings;
        // Built after the preparation, so the events of creating "A" and of the setup are not in
        // it.
        DebugEventLog log;

        c.act(f);

        const PresetSaveData& presets = f.Presets();
        EXPECT_EQ(f.message->GetText(), c.message);
        EXPECT_EQ(presets.CurrentPresetName, c.currentAfter);
        EXPECT_TRUE(presets.DebugSettingPresets.contains(presets.CurrentPresetName));
        // Looks for one entry anywhere in the journal, so other saves made by the same operation
        // do not disturb the check.
        const bool wrote = std::find(f.saveStore->Journal().begin(), f.saveStore->Journal().end(),
                                     "save PresetSaveData") != f.saveStore->Journal().end();
        EXPECT_EQ(wrote, c.saved);
        // Creating "B", for example, expects NeedsSyncSettings and then PresetCreated, while
        // overwriting "A" expects PresetOverwrote alone.
        std::vector<E> expected;
        if (c.event) {
            // The window, subscribed before this log, reloads the current preset inside the
            // event's dispatch, so its sync request reaches the log first.
            if (*c.event != E::PresetOverwrote) {
                expected.push_back(E::NeedsSyncSettings);
            }
            expected.push_back(*c.event);
        }
        EXPECT_EQ(log.events, expected);
        // Create, overwrite and delete give exactly one pulse. Choosing another preset in the
        // dropdown gives none, and neither does a refused operation.
        const bool pulsed = c.event && *c.event != E::PresetChanged;
        EXPECT_EQ(f.haptics->Played().size(), pulsed ? 1u : 0u);
        // The views always show the preset that is current, except after an overwrite, which
        // keeps the edits on screen and stores them.
        if (c.event) {
            EXPECT_EQ(DebugWindow::EditingSettings.Get(), presets.GetDebugPreset(presets.CurrentPresetName));
        } else {
            EXPECT_EQ(DebugWindow::EditingSettings.Get(), editedBefore);
        }
    }
}

TEST(DebugPresets, DeletingTheCurrentPresetShowsTheDefaultLookAgain) {
    DebugFixture f;
    f.OpenWindow();
    Toggle* coin = f.elementToggles[static_cast<size_t>(DebugUIElement::Coin)];
    coin->SetIsOn(false);
    Create(f, "A");
    f.world.Tick();
    // Proves that "A" really hides the coin. Without this check, the visible coin after the
    // deletion could simply never have been hidden.
    EXPECT_FALSE(f.coinViews[0]->IsActiveSelf());
    f.general->OnClickDeletePresetButton();
    f.world.Tick();
    EXPECT_TRUE(coin->IsOn());
    EXPECT_TRUE(f.coinViews[0]->IsActiveSelf());
    EXPECT_EQ(f.presetDropdown->Options(), (std::vector<std::string>{"Default"}));
    EXPECT_EQ(f.presetDropdown->SelectedText(), "Default");
}

TEST(DebugPresets, StoredPresetsComeBackInTheNextRun) {
    // Lives outside the inner scope so that the stored values outlast the first fixture.
    StoredValues stored;
    {
        // The inner scope ends this fixture before the next one is built, since both work on the
        // same static editing settings.
        DebugFixture first;
        first.OpenWindow();
        first.elementToggles[static_cast<size_t>(DebugUIElement::Coin)]->SetIsOn(false);
        first.sliders[static_cast<size_t>(DebugCameraSlider::FOV)]->SetValue(80);
        Create(first, "Night");
        stored = first.saveStore->Values();
    }
    DebugFixture next(stored);
    // The second run has to start without editing settings. Otherwise the values checked below
    // could be left over from the first run instead of coming from the store.
    EXPECT_FALSE(DebugWindow::HasEditingSettings);
    next.OpenWindow();
    const PresetSaveData& presets = next.Presets();
    EXPECT_TRUE(presets.DebugSettingPresets.contains("Default"));
    EXPECT_EQ(presets.CurrentPresetName, "Night");
    EXPECT_FALSE(DebugWindow::EditingSettings.Get().ShowCoin);
    EXPECT_FALSE(next.coinViews[1]->IsActiveSelf());
    // The value reaches the camera itself, not just the settings: 80 was set on the slider in the
    // first run, against the camera's own 55.
    EXPECT_FLOAT_EQ(next.playingCam->FieldOfView(), 80);
    next.world.Tick();
    EXPECT_EQ(next.presetDropdown->SelectedText(), "Night");
}

TEST(DebugPresets, EditedLookIsAppliedAgainAfterAMainSceneReloadWithoutOpeningTheWindow) {
    DebugFixture f;
    f.OpenWindow();
    // These three edits are never stored in a preset, so after the reload they can only come from
    // the editing settings that outlive the window.
    f.elementToggles[static_cast<size_t>(DebugUIElement::Coin)]->SetIsOn(false);
    f.envToggle->SetIsOn(false);
    f.sliders[static_cast<size_t>(DebugCameraSlider::RotX)]->SetValue(50);

    // The reloaded scene: a new window and views with their authored control states.
    f.world.Remove(f.uiRoot());
    f.world.Remove(f.playingCam->Owner());
    f.world.Remove(*f.envRoot);
    f.world.Tick();
    f.BuildWindow();
    f.world.Tick();
    EXPECT_TRUE(f.coinViews[0]->IsActiveSelf()); // not yet: the views wait a moment
    // The wait is longer than the single tick above and over within 0.35 seconds. The edits then
    // reach the coin views and the environment, while the settings button, which was not edited,
    // stays visible.
    f.world.TickSeconds(0.35f);
    EXPECT_FALSE(f.coinViews[0]->IsActiveSelf());
    EXPECT_FALSE(f.coinViews[1]->IsActiveSelf());
    EXPECT_TRUE(f.settingsButton->IsActiveSelf());
    EXPECT_FALSE(f.envRoot->IsActiveSelf());
    InGameEvents::Trigger(GameEventType::SuccessCameraInit); // the camera view waits for its camera
    EXPECT_NEAR(f.playingCam->Owner().GetTransform().LocalEulerAngles().x, 50, 1e-3);
}

TEST(DebugPresets, TabButtonsShowOneViewAndColourTheirButton) {
    DebugFixture f;
    // Two different colours, so that the chosen tab's button can be told from the others.
    f.window->SetTabColors(Color::FromHex(0x0A84FF), Color::FromHex(0xD1D1D6));
    f.window->OnClickTabButton(static_cast<int>(DebugMenuTab::UI));
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        // Index 2 is the view that DebugMenuTab::UI has to select. The other three must be
        // invisible and must neither react nor block input, or a hidden view would catch touches
        // meant for the visible one.
        const bool shown = t == 2;
        EXPECT_EQ(f.viewGroups[t]->Alpha(), shown ? 1.0f : 0.0f);
        EXPECT_EQ(f.viewGroups[t]->Interactable(), shown);
        EXPECT_EQ(f.viewGroups[t]->BlocksInput(), shown);
        EXPECT_EQ(f.tabButtons[t]->GetColor(), shown ? Color::FromHex(0x0A84FF) : Color::FromHex(0xD1D1D6));
    }
    EXPECT_EQ(f.window->CurrentTab(), DebugMenuTab::UI);
}

TEST(DebugGeneralTools, ResetAllDataStartsFromAFreshRecordAndEmptyPreferences) {
    DebugFixture f;
    f.save->Data().StoredCoin = 500;
    f.save->Data().ClearCount = 7;
    // Writes the progress to the store as well, so the reset has something to replace there and
    // not just in memory.
    f.save->Save();
    f.prefs->SetString("Language", "German");
    f.OpenWindow();
    f.general->OnClickResetAllDataButton();
    EXPECT_EQ(f.save->Data(), SaveData{});
    EXPECT_FALSE(f.prefs->HasKey("Language"));
    EXPECT_TRUE(f.Presets().DebugSettingPresets.contains("Default")); // presets are not progress
    // The main scene is loaded after a delay that ends within half a second, and exactly once.
    f.world.TickSeconds(0.5f);
    EXPECT_EQ(f.mainLoads, 1);
    std::vector<std::string> problems;
    // Reads the record back from the store, which shows that the reset was also saved and would
    // survive a restart.
    const SaveData written =
        SaveData::FromJson(nlohmann::json::parse(*f.saveStore->Load(SaveDataManager::SaveDataKey)), problems);
    EXPECT_EQ(written, SaveData{});
}

TEST(DebugGeneralTools, CoinInputSetsTheStoredCoinsOnlyForAWholeNumberNotBelowZero) {
    // Spaces around the number are accepted, but anything else beside the digits, as in "12a",
    // refuses the whole text. 2147483647 is the largest int32_t, so one more has to be refused
    // rather than wrap round to a negative count.
    const struct {
        const char* typed;
        std::optional<int32_t> parsed;
    } cases[] = {
        {"250", 250},
        {" 250 ", 250},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"2147483648", std::nullopt},
        {"2.5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ParseCoinInput(c.typed), c.parsed);
    }

    DebugFixture f;
    f.save->Data().StoredCoin = 40;
    // The handler gets the text as an argument. The field is filled too, so that the test can see
    // whether it is cleared: refused text stays for correction, accepted text is removed.
    f.coinInput->SetText("-5");
    f.general->OnCoinValueEndEdit("-5", false);
    EXPECT_EQ(f.save->Data().StoredCoin, 40);
    EXPECT_EQ(f.coinInput->GetText(), "-5");
    // The number is valid here, so only the cancel flag can be what keeps the coins at 40.
    f.general->OnCoinValueEndEdit("250", true); // cancelled
    EXPECT_EQ(f.save->Data().StoredCoin, 40);
    f.coinInput->SetText("250");
    f.general->OnCoinValueEndEdit("250", false);
    EXPECT_EQ(f.save->Data().StoredCoin, 250);
    EXPECT_EQ(f.coinInput->GetText(), "");
}

TEST(DebugGeneralTools, UnlockAllSkinsListsEveryIndexOfTheSkinSettings) {
    DebugFixture f;
    f.general->OnClickUnlockAllSkinButton();
    const SkinSetting& skins = GameSetting::Skin();
    const SaveData& data = f.save->Data();
    // The sizes are asserted before the loop, which then expects the list to read 0, 1, 2 and so
    // on.
    ASSERT_EQ(data.UnlockedCharSkins.size(), skins.CharSkins.size());
    ASSERT_EQ(data.UnlockedBodySkins.size(), skins.BodySkins.size());
    ASSERT_EQ(data.UnlockedCockpitSkins.size(), skins.CockpitSkins.size());
    for (size_t i = 0; i < data.UnlockedCharSkins.size(); ++i) {
        EXPECT_EQ(data.UnlockedCharSkins[i], static_cast<int32_t>(i));
    }
    EXPECT_EQ(f.haptics->Played(), (std::vector<HapticPulse>{HapticPulse::MediumImpact}));
}

TEST(DebugGeneralTools, LanguageDropdownSwitchesTheLanguage) {
    DebugFixture f;
    f.OpenWindow();
    // The options have to match the enabled languages in order as well, because the dropdown
    // reports only an index; index 2 is German.
    ASSERT_EQ(f.langDropdown->Options(), f.localization->EnabledLanguages());
    f.langDropdown->SetValue(2);
    EXPECT_EQ(f.localization->CurrentLanguage(), "German");
}

} // namespace
} // namespace crowdrig

namespace crowdrig {
namespace {

TEST(DebugPresets, OperationMessagePulsesOutAndBackEvenWhenShownAgainMidPulse) {
    DebugFixture f;
    f.OpenWindow();
    RectTransform* rect = f.message->Owner().GetComponent<RectTransform>();
    f.general->OnClickOverwritePresetButton(); // refused: Default is current
    // Stops while the label is still enlarged, so that the next refusal meets a running pulse.
    f.world.TickSeconds(0.07f);
    EXPECT_GT(rect->Scale().x, 1.2f);
    f.general->OnClickDeletePresetButton(); // again, mid-pulse
    // Long enough for the second pulse to finish. If that pulse took the enlarged scale as its
    // resting size, the label would stay above 1.2 instead of returning to 1.
    f.world.TickSeconds(0.3f);
    EXPECT_NEAR(rect->Scale().x, 1.0f, 1e-4);
    EXPECT_NEAR(rect->Scale().y, 1.0f, 1e-4);
    EXPECT_EQ(f.message->GetText(), DebugGeneralView::NOT_EDITABLE_MESSAGE);
}

} // namespace
} // namespace crowdrig

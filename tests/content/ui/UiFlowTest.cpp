/*
 * Plays the UI through its home, settings, won and lost flows without a display. The tests build
 * the scene, raise the game events a stage would raise and tap named controls with a scripted
 * finger, then read window alphas, texts, haptic pulses, recorded events and the reload counter.
 * Tests that need saved values write them before Build. The ticks between steps matter, because
 * fades, pops and delayed buttons advance with world time.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/FunctionalButton.h"
#include "tests/content/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace crowdrig {
namespace {

std::string TextOf(UiTestScene& s, const char* name) {
    return s.Find(name).GetComponent<Text>()->GetText();
}

TEST(UiFlow, HomeShowsTheLevelAndTheStartButtonComesWithTheFirstPart) {
    UiTestScene s;
    // The level shown is one more than the number cleared, so 4 gives "Level 5".
    s.Data().ClearCount = 4;
    s.Data().StoredCoin = 230;
    // Subscribed before Build, so events raised while the UI is being built would be recorded too.
    EventRecorder events;
    s.Build();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    s.world.Tick();
    EXPECT_EQ(s.Alpha("HomeWindow"), 1);
    EXPECT_EQ(TextOf(s, "LevelText"), "Level 5");
    EXPECT_EQ(TextOf(s, "CoinText"), "230");
    EXPECT_FALSE(s.Find(START_BUTTON_NAME).IsActiveSelf());
    EXPECT_FALSE(s.Find(RESET_BUTTON_NAME).IsActiveSelf());

    InGameEvents::Trigger(GameEventType::VehiclePartsPlaced);
    s.world.TickSeconds(0.3f);
    EXPECT_TRUE(s.Find(START_BUTTON_NAME).IsActiveSelf());
    EXPECT_NEAR(s.Find(RESET_BUTTON_NAME).GetComponent<RectTransform>()->Scale().x, 1, 1e-3f); // popped in

    s.Tap(RESET_BUTTON_NAME);
    EXPECT_EQ(EventRecorder::Count(events.game, GameEventType::ResetAllPartsButtonPressed), 1);
    EXPECT_FALSE(s.Find(START_BUTTON_NAME).IsActiveSelf());
    EXPECT_FALSE(s.Find(RESET_BUTTON_NAME).IsActiveSelf());

    // The reset hid the start button, so a part has to be placed again before it can be tapped.
    InGameEvents::Trigger(GameEventType::VehiclePartsPlaced);
    s.world.Tick();
    s.Tap(START_BUTTON_NAME);
    EXPECT_EQ(EventRecorder::Count(events.game, GameEventType::LevelStartButtonPressed), 1);
    s.world.Tick();
    EXPECT_EQ(s.Alpha("HomeWindow"), 0);
    EXPECT_EQ(s.Alpha("PlayingWindow"), 1);
    // Searched from the playing window, so a LevelText elsewhere in the UI cannot answer for it.
    EXPECT_EQ(s.Find("PlayingWindow").FindChild("LevelText")->GetComponent<Text>()->GetText(), "Level 5");
    EXPECT_FALSE(s.Find("MoveNavigation").IsActiveSelf()); // the steering hint stays off

    s.Tap(RELOAD_BUTTON_NAME);
    EXPECT_EQ(s.reloads, 1);
}

TEST(UiFlow, SettingsToggleTheSavedSwitchesAndAHoldOfMoreThanFiveSecondsUnlocksDebug) {
    UiTestScene s;
    EventRecorder events;
    s.Build();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    s.world.Tick();
    s.Tap(SETTING_BUTTON_NAME);
    s.world.TickSeconds(0.4f);
    EXPECT_EQ(s.Alpha("SettingWindow"), 1);
    // Compared exactly, so the opening has to have reached its end value within the 0.4 s, not
    // just come close.
    EXPECT_EQ(s.Find("Popup").GetComponent<RectTransform>()->Scale().x, 1);

    const Image* vibration = s.Find(VIBRATION_SWITCH_NAME).GetComponent<Image>();
    // A copy taken before the first tap, as the picture of a lit switch. The sound switch is
    // compared with it as well.
    const Sprite on = vibration->GetSprite();
    EXPECT_TRUE(on);
    s.Tap(VIBRATION_SWITCH_NAME);
    EXPECT_FALSE(s.Data().HapticEnabled);
    EXPECT_FALSE(s.haptics->IsEnabled());
    EXPECT_FALSE(vibration->GetSprite() == on);
    EXPECT_TRUE(s.haptics->Played().empty()); // turned off: no pulse
    s.Tap(VIBRATION_SWITCH_NAME);
    EXPECT_TRUE(s.Data().HapticEnabled);
    // Two taps but one pulse: the tap that turned haptics off stayed silent, and the one that
    // turned them on again is felt.
    EXPECT_EQ(s.haptics->Played(), std::vector<HapticPulse>{HapticPulse::LightImpact});
    s.Tap(SOUND_SWITCH_NAME);
    EXPECT_FALSE(s.Data().SoundsEnabled);
    EXPECT_FALSE(s.Find(SOUND_SWITCH_NAME).GetComponent<Image>()->GetSprite() == on);
    EXPECT_EQ(TextOf(s, VERSION_NUMBER_NAME), "1.4.2");
    EXPECT_EQ(TextOf(s, "VersionLabel"), "Version");

    // Held for just under 5 s, then let go: nothing, and the next hold starts from 0.
    s.finger->Press(s.Centre(VERSION_NUMBER_NAME));
    // Waits are counted in frames, so 295 of them at 60 fps last about 4.92 s.
    s.finger->Wait(295);
    s.finger->Release();
    // Press, Wait and Release only script the finger; the frames that play the script run here.
    s.RunFinger();
    EXPECT_TRUE(events.system.empty());
    // Held longer: the first frame past 5 s unlocks, once, and closes the popup.
    s.haptics->Clear();
    s.finger->Press(s.Centre(VERSION_NUMBER_NAME));
    // 420 frames are 7 s, so the finger stays down for about 2 s after the unlock. The single
    // event expected below shows that those extra frames do not raise it again.
    s.finger->Wait(420);
    s.finger->Release();
    s.RunFinger();
    EXPECT_EQ(events.system, std::vector<SystemEventType>{SystemEventType::RuntimeDebugEnabled});
    EXPECT_EQ(s.haptics->Played(), std::vector<HapticPulse>{HapticPulse::Success});
    EXPECT_EQ(s.Alpha("SettingWindow"), 0);
    EXPECT_EQ(s.Find("Popup").GetComponent<RectTransform>()->Scale().x, 0);
}

TEST(UiFlow, TheWholeVersionTextIsTheHoldThatUnlocksDebug) {
    // Where on the version text the finger is held for 6 s.
    const struct {
        const char* intent;
        // A function rather than a fixed point, because the texts have a position only once the
        // scene of that case is built and its popup is open.
        std::function<Vec2(UiTestScene&)> at;
    } holds[] = {
        {"the word", [](UiTestScene& s) { return s.Centre("VersionLabel"); }},
        {"the number", [](UiTestScene& s) { return s.Centre(VERSION_NUMBER_NAME); }},
        {"between them",
         [](UiTestScene& s) { return (s.Centre("VersionLabel") + s.Centre(VERSION_NUMBER_NAME)) * 0.5f; }},
    };
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.intent);
        // A new scene for each point, so an unlock in one case cannot count for the next.
        UiTestScene s;
        EventRecorder events;
        s.Build();
        InGameEvents::Trigger(GameEventType::StageLoaded);
        s.world.Tick();
        s.Tap(SETTING_BUTTON_NAME);
        s.world.TickSeconds(0.4f);
        s.finger->Press(hold.at(s));
        s.finger->Wait(360);
        s.finger->Release();
        s.RunFinger();
        EXPECT_EQ(events.system, std::vector<SystemEventType>{SystemEventType::RuntimeDebugEnabled});
    }
}

TEST(UiFlow, AWonLevelCreditsFiftyAndTheNextButtonFliesTheCoinsBeforeTheReload) {
    UiTestScene s;
    s.Data().StoredCoin = 100;
    s.Build();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    s.world.Tick();
    for (int i = 0; i < 7; ++i) {
        InGameEvents::Trigger(GameEventType::CoinPicked); // picked coins change nothing
    }
    InGameEvents::Trigger(GameEventType::LastPhaseEnded);
    // The reward is saved as soon as the event is raised, before another frame runs: 100 + 50 =
    // 150, with nothing added for the seven picked coins.
    EXPECT_EQ(s.Data().StoredCoin, 150);
    // The button is still off at 2.1 s and on at 2.3 s, so these two steps bracket the moment it
    // goes live.
    s.world.TickSeconds(0.5f + 1.6f);
    EXPECT_FALSE(s.Find(NEXT_LEVEL_BUTTON_NAME).IsActiveSelf()); // not live yet
    EXPECT_EQ(s.Alpha("ResultWindow"), 1);
    s.world.TickSeconds(0.2f);
    ASSERT_TRUE(s.Find(NEXT_LEVEL_BUTTON_NAME).IsActiveSelf());
    EXPECT_EQ(TextOf(s, "RewardText"), "50");

    // The counter of the result window shows the total before the reward until the press.
    SceneObject& resultWindow = s.Find("ResultWindow");
    Text* counter = resultWindow.FindChild("CoinText")->GetComponent<Text>();
    EXPECT_EQ(counter->GetText(), "100");

    const Vec2 next = s.Centre(NEXT_LEVEL_BUTTON_NAME);
    // Both taps are queued here and play out during the frames of the loop below.
    s.finger->Tap(next);
    s.finger->Tap(next); // the window takes no second press
    // Counts the light pulses only, so a pulse of another kind is not mistaken for a landing.
    auto landed = [&] {
        int light = 0;
        for (HapticPulse p : s.haptics->Played()) {
            light += p == HapticPulse::LightImpact ? 1 : 0;
        }
        return light;
    };
    // The reload comes with the last of the 12 landings (one light pulse each), 0.02 s apart
    // after the first at 0.75 s: 0.97 s after the press, on the first frame at 60 fps that
    // reaches it, though each 0.02 s gap is shorter than two frames.
    const FadeGroup& input = *resultWindow.GetComponent<FadeGroup>();
    std::optional<double> pressedAt;
    // At most 180 frames, or 3 s, so a reload that never comes fails the checks below instead of
    // looping forever.
    for (int frame = 0; frame < 180 && s.reloads == 0; ++frame) {
        // Checked before each frame while no reload has come, so the twelfth landing may not
        // arrive on an earlier frame than the reload.
        EXPECT_LT(landed(), 12);
        s.world.Tick(1.0f / 60);
        // The scripted finger needs some frames to press, so the time is taken on the first frame
        // after which the window no longer accepts input.
        if (!pressedAt && !input.BlocksInput()) {
            pressedAt = s.world.GetTime().gameTime;
        }
    }
    ASSERT_TRUE(pressedAt);
    EXPECT_EQ(s.reloads, 1);
    EXPECT_EQ(landed(), 12);
    const double reloadAfter = s.world.GetTime().gameTime - *pressedAt;
    // Twelve landings have 11 gaps, which gives 0.97 s. At 60 fps that is 58.2 frames, so the
    // reload is due on the 59th, at about 0.983 s, under the upper limit of about 0.987 s. The
    // 1e-4 absorbs rounding in the summed frame times.
    EXPECT_GE(reloadAfter, 0.75 + 0.02 * 11 - 1e-4);
    EXPECT_LT(reloadAfter, 0.75 + 0.02 * 11 + 1.0 / 60);
    // One more second lets the counter finish and would reveal a second reload from the second
    // tap.
    s.world.TickSeconds(1);
    EXPECT_EQ(counter->GetText(), "150");
    EXPECT_EQ(s.reloads, 1);
    // The flying coins only change what is shown; the reward is not credited a second time.
    EXPECT_EQ(s.Data().StoredCoin, 150);
}

TEST(UiFlow, ALostLevelShowsTheFailureWindowAndRetryReloadsWithoutTouchingTheSave) {
    UiTestScene s;
    s.Data().ClearCount = 2;
    s.Data().StoredCoin = 40;
    s.Build();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    s.world.Tick();
    InGameEvents::Trigger(GameEventType::EnemyReachDeadArea);
    s.world.Tick(); // the next frame starts its fade
    // The canvas is already enabled while the fade is still running, so full alpha is checked only
    // after another 0.5 s.
    EXPECT_TRUE(s.Find("FailedWindow").GetComponent<Canvas>()->IsEnabled());
    EXPECT_EQ(s.Alpha("PlayingWindow"), 0);
    s.world.TickSeconds(0.5f);
    EXPECT_EQ(s.Alpha("FailedWindow"), 1);
    EXPECT_EQ(TextOf(s, "FailedLevelText"), "Level 3");
    s.Tap(RETRY_BUTTON_NAME);
    EXPECT_EQ(s.reloads, 1);
    // A loss leaves the count at 2, so "Level 3" is still the level to play.
    EXPECT_EQ(s.Data().ClearCount, 2);
    EXPECT_EQ(s.Data().StoredCoin, 40);
}

} // namespace
} // namespace crowdrig

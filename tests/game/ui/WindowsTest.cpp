/*
 * Tests single windows and small UI components, each in a scene built by hand. A test calls the
 * handler a button would call, or triggers an event, ticks the world for a chosen time and then
 * reads components, save data or the recording audio and haptics services. Time limits are pinned
 * by sampling shortly before and shortly after the moment, so both the total time and the frame
 * step matter. Tests that loop over cases build a fresh UiTestWorld for each one, so nothing
 * carries over.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSounds.h"
#include "game/ui/FunctionalButton.h"
#include "game/ui/HomeWindow.h"
#include "game/ui/LevelCaption.h"
#include "game/ui/NoticeWindow.h"
#include "game/ui/OnboardingArrow.h"
#include "game/ui/ResultWindow.h"
#include "game/ui/RoundedButton.h"
#include "game/ui/SafeAreaPadding.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SystemMessageText.h"
#include "game/ui/TemplateResultWindow.h"
#include "game/ui/UiServices.h"
#include "tests/game/ui/UiTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crowdrig {
namespace {

// Collects the system events raised during a test. The tests declare it after the world, so it is
// destroyed, and unsubscribed, while the world still exists.
class SystemEvents final : public IEventSubscribable<SystemEventType> {
public:
    // The bus is given this object's address, so the object has to stay where it is until the
    // destructor has disposed of it.
    SystemEvents() { InGameEvents::Subscribe(this); }
    ~SystemEvents() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(SystemEventType e) override { raised.push_back(e); }
    std::vector<SystemEventType> raised;
};

TEST(SettingWindowTest, ExactlyFiveSecondsDoesNotUnlockTheFirstFrameBeyondDoesOnce) {
    // Frame steps: the game's own 60 fps and others whose frames add up to 5 s exactly, though
    // their sums in floats do not.
    for (const float step : {1.0f / 60, 1.0f / 30, 0.02f, 0.1f, 0.25f}) {
        SCOPED_TRACE(step);
        UiTestWorld t;
        SystemEvents events;
        SceneObject& canvas = t.CanvasRoot();
        SettingWindow& window = t.WindowRoot(canvas, "Setting").AddComponent<SettingWindow>();
        window.OnPressedVersionText();
        // Rounding matters because the steps are floats: 5.0 / 0.1f is slightly below 50, and a
        // plain cast would give 49 frames. The steps give 300, 150, 250, 50 and 20 frames.
        const int frames = static_cast<int>(std::lround(5.0 / step));
        for (int i = 0; i < frames; ++i) {
            t.world.Tick(step);
        }
        // The tolerance covers steps that a float cannot hold exactly; the unlock itself must not
        // be fooled by such an error, so no event may have been raised yet.
        EXPECT_NEAR(window.VersionTextPressingTime(), 5.0, 1e-5);
        EXPECT_TRUE(events.raised.empty()) << "held exactly 5 s";
        t.world.Tick(step);
        EXPECT_EQ(events.raised.size(), 1u) << "the first frame past 5 s";
    }
}

TEST(SettingWindowTest, TheUnlockComesOnceAndANewPressStartsFromZero) {
    UiTestWorld t;
    SystemEvents events;
    SceneObject& canvas = t.CanvasRoot();
    SettingWindow& window = t.WindowRoot(canvas, "Setting").AddComponent<SettingWindow>();
    window.OnPressedVersionText();
    // That is 21 frames of 0.25 s: the 20th reaches exactly 5 s, which is not enough, and the 21st
    // goes past it.
    t.world.TickSeconds(5.25f, 0.25f);
    EXPECT_EQ(events.raised, std::vector<SystemEventType>{SystemEventType::RuntimeDebugEnabled});
    EXPECT_EQ(t.haptics->Played(), std::vector<HapticPulse>{HapticPulse::Success});
    t.world.TickSeconds(3, 0.25f); // still held: the unlock ended the press
    EXPECT_EQ(events.raised.size(), 1u);
    EXPECT_EQ(window.VersionTextPressingTime(), 0);

    // Two holds of 4 s with a release between them. If the time were kept across the release, the
    // sum of 8 s would pass the limit and raise a second event.
    window.OnPressedVersionText(); // a new press starts from 0
    t.world.TickSeconds(4, 0.25f);
    window.OnReleaseVersionText();
    t.world.Tick(0.25f);
    window.OnPressedVersionText();
    t.world.TickSeconds(4, 0.25f);
    EXPECT_EQ(events.raised.size(), 1u);
}

TEST(SettingWindowTest, TheSoundSwitchSilencesEverythingAndBringsTheMusicBack) {
    UiTestWorld t;
    SceneObject& canvas = t.CanvasRoot();
    SettingWindow& window = t.WindowRoot(canvas, "Setting").AddComponent<SettingWindow>();
    // The switch is a toggle, so the whole sequence below depends on the sound being on at the
    // start.
    ASSERT_TRUE(t.Data().SoundsEnabled);
    GameSounds::StartMusic(t.world);
    GameSounds::Play(t.world, SoundCue::ButtonPress);
    t.world.Tick();
    EXPECT_EQ(t.audio->Count(SoundIdOf(SoundCue::ButtonPress)), 1);

    // One click has to change both the saved flag and the audio service within the call, since no
    // tick runs before the two checks.
    window.OnClickSoundButton();
    EXPECT_FALSE(t.Data().SoundsEnabled);
    EXPECT_FALSE(t.audio->IsEnabled()) << "off before the next frame mixes";
    GameSounds::Play(t.world, SoundCue::ButtonPress);
    t.world.Tick();
    EXPECT_EQ(t.audio->Count(SoundIdOf(SoundCue::ButtonPress)), 1) << "nothing starts while off";

    window.OnClickSoundButton();
    EXPECT_TRUE(t.Data().SoundsEnabled);
    EXPECT_TRUE(t.audio->IsEnabled());
    EXPECT_EQ(t.audio->Music(), SoundIdOf(SoundCue::LevelMusic))
        << "the music was never stopped, only silenced";
    GameSounds::Play(t.world, SoundCue::ButtonPress);
    EXPECT_EQ(t.audio->Count(SoundIdOf(SoundCue::ButtonPress)), 2);

    // Losing focus pauses the sound; coming back resumes it.
    t.world.NotifyApplicationPause(true);
    EXPECT_TRUE(t.audio->IsPaused());
    t.world.NotifyApplicationPause(false);
    EXPECT_FALSE(t.audio->IsPaused());
}

// The message is sampled at 0.35 s, when it is fully faded in and scaled, at 2.55 s, when it is
// still up, and at 2.65 s, when it is off; this brackets the 2.6 s.
TEST(NoticeWindowTest, AMessageIsUpForTwoPointSixSecondsThenSwitchedOff) {
    UiTestWorld t;
    // The factory sets the fade group and the text on the component before it returns, so a
    // message can take its text as soon as it is created.
    const TemplateId message = t.world.Templates().Register("Message", [&t](World& w) -> SceneObject& {
        SceneObject& o = w.CreateObject("Message");
        o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {600, 100});
        FadeGroup& group = o.AddComponent<FadeGroup>();
        Text& text = w.CreateObject("Text", &o).AddComponent<Text>();
        SystemMessageText& notice = o.AddComponent<SystemMessageText>();
        notice.SetFadeGroup(&group);
        notice.SetTextComponent(&text);
        return o;
    });
    SceneObject& canvas = t.CanvasRoot();
    SceneObject& layer = t.Node(&canvas, "Notice");
    // This object is never handed to the notice window, which has to find it below its own object
    // and put the message there.
    SceneObject& safeArea = t.Node(&layer, "SafeArea");
    NoticeWindow& notice = layer.AddComponent<NoticeWindow>();
    notice.SetSystemTextTemplate(message);
    // The message has to exist with its text when the call returns, as the checks up to the next
    // tick rely on it.
    notice.ShowSystemMessage("Saved!");
    ASSERT_EQ(safeArea.ChildCount(), 1u);
    SceneObject& shown = safeArea.Child(0);
    EXPECT_EQ(shown.FindChild("Text")->GetComponent<Text>()->GetText(), "Saved!");
    EXPECT_EQ(shown.GetComponent<RectTransform>()->AnchoredPosition().y, 300); // its own local placement
    t.world.TickSeconds(0.35f);
    EXPECT_FLOAT_EQ(shown.GetComponent<FadeGroup>()->Alpha(), 1);
    EXPECT_NEAR(shown.GetComponent<RectTransform>()->Scale().x, 1, 1e-3f);
    t.world.TickSeconds(2.2f);
    EXPECT_TRUE(shown.IsActiveSelf());
    t.world.TickSeconds(0.1f);
    // Switched off but not destroyed: the object is inactive, yet it is still alive.
    EXPECT_FALSE(shown.IsActiveSelf());
    EXPECT_TRUE(shown.IsAlive());
}

TEST(SafeAreaPaddingTest, ThePanelCoversExactlyTheSafeArea) {
    struct Case {
        const char* intent;
        PixelRect safeArea;
        Vec2 anchorMin;
        Vec2 anchorMax;
    };
    // The anchors are the edges of the safe area as fractions of the 1080 × 1920 screen. For the
    // notch, 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95; for the cut on the left, 108 / 1080 =
    // 0.1.
    const Case cases[] = {
        {"the whole screen", {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {"a notch at the top and a home bar at the bottom", {0, 96, 1080, 1728}, {0, 0.05f}, {1, 0.95f}},
        {"a landscape-style cut on the left", {108, 0, 972, 1920}, {0.1f, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        UiTestWorld t;
        t.world.Device().safeArea = c.safeArea;
        SceneObject& canvas = t.CanvasRoot();
        // Starts as a centred 300 × 300 box, so the component has to replace the size as well as
        // the anchors.
        SceneObject& panel = t.Node(&canvas, "panel", {300, 300});
        panel.AddComponent<SafeAreaPadding>();
        t.world.Tick();
        const RectTransform* rect = panel.GetComponent<RectTransform>();
        EXPECT_NEAR(rect->AnchorMin().x, c.anchorMin.x, 1e-5f);
        EXPECT_NEAR(rect->AnchorMin().y, c.anchorMin.y, 1e-5f);
        EXPECT_NEAR(rect->AnchorMax().x, c.anchorMax.x, 1e-5f);
        EXPECT_NEAR(rect->AnchorMax().y, c.anchorMax.y, 1e-5f);
        // Correct anchors alone would not reveal a leftover offset or size, so the resulting
        // rectangle is compared too, to within half a pixel.
        const Rect2D onScreen = rect->ScreenRect();
        EXPECT_NEAR(onScreen.y, c.safeArea.y, 0.5f);
        EXPECT_NEAR(onScreen.height, c.safeArea.height, 0.5f);
    }
}

TEST(OnboardingArrowTest, BobsHalfAUnitUpAndBackEvery1Point4Seconds) {
    for (const float step : {0.01f, 1.0f / 60}) {
        SCOPED_TRACE(step);
        UiTestWorld t;
        SceneObject& arrow = t.world.CreateObject("arrow");
        arrow.GetTransform().SetPosition({2, 1, 3});
        arrow.AddComponent<OnboardingArrow>();
        // Half a period: 70 frames of 0.01 s or 42 frames of 1/60 s. The arrow has risen from its
        // own starting height of 1 to 1.5, and the second half brings it back.
        t.world.TickSeconds(0.7f, step);
        EXPECT_NEAR(arrow.GetTransform().Position().y, 1.5f, 0.01f);
        t.world.TickSeconds(0.7f, step);
        EXPECT_NEAR(arrow.GetTransform().Position().y, 1.0f, 0.01f);
        EXPECT_FLOAT_EQ(arrow.GetTransform().Position().x, 2);
    }
}

TEST(HomeWindowTest, CreativeModeKeepsTheStartButtonAndNeverShowsReset) {
    for (bool creative : {false, true}) {
        SCOPED_TRACE(creative ? "creative" : "normal");
        UiTestWorld t(creative);
        SceneObject& canvas = t.CanvasRoot();
        HomeWindow* home = nullptr;
        SceneObject* reset = nullptr;
        FunctionalButton* start = nullptr;
        {
            // The buttons are handed over inside the scope, so the window has both of them before
            // the first tick.
            World::BuildScope scope(t.world);
            SceneObject& root = t.WindowRoot(canvas, "Home");
            start = &t.Node(&root, "start").AddComponent<FunctionalButton>();
            reset = &t.Node(&root, "reset");
            home = &root.AddComponent<HomeWindow>();
            home->SetStartButton(start);
            home->SetResetAllPartsButton(reset);
        }
        // Called directly, as there is no manager in this scene. In creative mode the start button
        // is there right away; otherwise it stays hidden until parts have been placed.
        home->WindowWillAppear();
        EXPECT_EQ(start->Owner().IsActiveSelf(), creative);
        InGameEvents::Trigger(GameEventType::VehiclePartsPlaced);
        t.world.TickSeconds(0.15f);
        EXPECT_TRUE(start->Owner().IsActiveSelf());
        EXPECT_EQ(reset->IsActiveSelf(), !creative);
        if (!creative) {
            // After 0.15 s the scale is still on its way to 1; the upper bound lies above 1
            // because the ease may overshoot.
            const float midway = reset->GetComponent<RectTransform>()->Scale().x;
            EXPECT_GT(midway, 0.3f); // popping in with an overshoot ease
            EXPECT_LT(midway, 1.2f);
        }
    }
}

TEST(ResultWindowTest, WithNoCoinIconToFlyTheNextLevelStillComes) {
    UiTestWorld t;
    int reloads = 0;
    UiServices::SetReloadMainScene([&] { ++reloads; });
    SceneObject& canvas = t.CanvasRoot();
    ResultWindow& window = t.WindowRoot(canvas, "Result").AddComponent<ResultWindow>();
    window.SetPopCoinCountWhenRewarded(0);
    t.world.Tick();
    // No tick follows the click, so with zero icons the reload has to happen inside the handler
    // and must not wait for an icon to arrive.
    window.OnClickNormalCoinButton();
    EXPECT_EQ(reloads, 1);
    // The callback is held outside this test and captures the local counter by reference, so it
    // has to be removed before the counter goes out of scope.
    UiServices::SetReloadMainScene(nullptr);
}

TEST(ResultWindowTest, AtTheTopOfTheCountersTheRewardAndTheCaptionDoNotOverflow) {
    UiTestWorld t;
    // The largest 32-bit int. The caption shows the clear count plus one, 2147483648, which no
    // longer fits that type, so the sum has to be made in a wider one.
    t.Data().ClearCount = 2147483647;
    // Only 10 below the maximum, so the reward has to stop at the top and not wrap to a negative
    // number.
    t.Data().StoredCoin = 2147483647 - 10;
    SceneObject& canvas = t.CanvasRoot();
    t.WindowRoot(canvas, "Result").AddComponent<ResultWindow>();
    t.world.Tick();
    InGameEvents::Trigger(GameEventType::LastPhaseEnded);
    EXPECT_EQ(t.Data().StoredCoin, 2147483647);
    EXPECT_EQ(LevelCaption(t.world), "Level 2147483648");
}

TEST(TemplateResultWindowTest, CaptionWithoutBlankCountsPickedCoinsAndFadesTheButtonIn) {
    UiTestWorld t;
    t.Data().ClearCount = 2;
    SceneObject& canvas = t.CanvasRoot();
    TemplateResultWindow* window = nullptr;
    SceneObject* buttonObject = nullptr;
    SceneObject* title = nullptr;
    Text* caption = nullptr;
    {
        World::BuildScope scope(t.world);
        SceneObject& root = t.WindowRoot(canvas, "TemplateResult");
        title = &t.Node(&root, "title");
        title->AddComponent<FadeGroup>();
        buttonObject = &t.Node(&root, "next");
        buttonObject->AddComponent<FadeGroup>();
        RoundedButton& button = buttonObject->AddComponent<RoundedButton>();
        button.SetUseTwinkleEffect(false);
        caption = &t.Node(&root, "caption").AddComponent<Text>();
        window = &root.AddComponent<TemplateResultWindow>();
        window->SetTitleImage(title->GetComponent<RectTransform>());
        window->SetNextLevelButton(&button);
        window->SetClearLevelText(caption);
    }
    // Set by the time the build scope closes, before any tick: a clear count of 2 gives level 3,
    // written without the blank that LevelCaption puts in.
    EXPECT_EQ(caption->GetText(), "LEVEL3");
    InGameEvents::Trigger(GameEventType::CoinPicked);
    InGameEvents::Trigger(GameEventType::CoinPicked);
    EXPECT_EQ(window->TotalRewardCoin(), 2);
    t.world.Tick();
    // Button and title start out invisible, one by alpha and the other by scale, until
    // WindowWillAppear starts their animations; both have finished 0.75 s later.
    EXPECT_EQ(buttonObject->GetComponent<FadeGroup>()->Alpha(), 0);
    EXPECT_EQ(title->GetComponent<RectTransform>()->Scale().x, 0);
    window->WindowWillAppear();
    t.world.TickSeconds(0.75f);
    EXPECT_NEAR(title->GetComponent<RectTransform>()->Scale().x, 1, 1e-3f);
    EXPECT_FLOAT_EQ(buttonObject->GetComponent<FadeGroup>()->Alpha(), 1);
    t.world.TickSeconds(0.3f); // the button's pulse has begun
    EXPECT_GT(buttonObject->GetComponent<RectTransform>()->Scale().x, 1.0f);
}

} // namespace
} // namespace crowdrig

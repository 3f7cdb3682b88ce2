/*
 * Checks the animated buttons by sampling their scale, position and sprites at chosen times, at
 * two frame steps so that the timing has to hold at either rate. The FunctionalButton tests share
 * a fixture: Make builds the button and must be called first, StartAnimation begins the loops, and
 * ticking the world moves time on. Expected scales there are factors of the 1.2 that Make sets.
 * RoundedButton and FixedScale are tested in worlds of their own.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/FixedScale.h"
#include "game/ui/FunctionalButton.h"
#include "game/ui/RoundedButton.h"
#include "tests/game/ui/UiTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace crowdrig {
namespace {

constexpr float EPS = 1e-3f;
const Sprite FACE{TextureId{1}};
const Sprite FACE_DISABLED{TextureId{2}};
const Sprite SPINNER{TextureId{3}};
const Sprite ARROW{TextureId{4}};

/// The frame steps the timed tests run at: fine steps, and the game's own 60 fps.
const float FRAME_STEPS[] = {0.01f, 1.0f / 60};

/// A FunctionalButton on a canvas with a face, a fade group, a sheen and a left icon; ticked at
/// the frame step of the test's parameter.
struct ButtonFixture : ::testing::TestWithParam<float> {
    UiTestWorld t;
    SceneObject* object = nullptr;
    FunctionalButton* button = nullptr;
    Button* clickable = nullptr;
    Image* left = nullptr;
    RectTransform* shine = nullptr;
    int clicks = 0;

    // A repeated call points the members at the new button, so the previous canvas must be removed
    // first. `clicks` is not reset.
    void Make(FunctionalButton::Settings settings, Sprite leftSprite = {}) {
        World::BuildScope scope(t.world);
        SceneObject& canvas = t.CanvasRoot();
        object = &t.Node(&canvas, "button", {500, 180});
        Image& face = object->AddComponent<Image>();
        face.SetSprite(FACE);
        FadeGroup& group = object->AddComponent<FadeGroup>();
        clickable = &object->AddComponent<Button>();
        clickable->ClickEvent().AddListener([this] { ++clicks; });
        SceneObject& sheen = t.Node(object, "shine", {60, 180});
        shine = sheen.GetComponent<RectTransform>();
        // With both centred, the button reaches 250 to the left and the sheen 30 to each side of
        // its middle, so -300 parks it 20 outside the edge.
        shine->SetAnchoredPosition({-300, 0});
        left = &t.Node(object, "left", {80, 80}).AddComponent<Image>();
        left->SetSprite(leftSprite);
        left->SetTouchTarget(false);
        button = &object->AddComponent<FunctionalButton>();
        button->SetSettings(settings);
        button->SetButtonImage(&face);
        button->SetButtonFadeGroup(&group);
        button->SetShineRect(shine);
        button->SetSideImages(left, nullptr);
        button->SetLoadingSprite(SPINNER);
        button->SetDisableButtonSprite(FACE_DISABLED);
        // With a base other than 1, an animation that wrote its factors as absolute scales would
        // fail: a factor of 1.05 has to give 1.26.
        object->GetComponent<RectTransform>()->SetScale(Vec3(1.2f));
    }
    float ScaleX() const { return object->GetComponent<RectTransform>()->Scale().x; }
    static float Step() { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(FrameSteps, ButtonFixture, ::testing::ValuesIn(FRAME_STEPS),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so the step values cannot be used as they are. The index follows
                             // the order of FRAME_STEPS.
                             return info.index == 0 ? std::string("Fine") : std::string("SixtyFps");
                         });

FunctionalButton::Settings Pulse(float interval) {
    return {.enableScaleAnimation = true,
            .scaleAnimInterval = interval,
            .enablePressAnimation = false,
            .enableShine = false};
}

TEST_P(ButtonFixture, OneScalePulseTakesOnePointOneSecondsPlusTheInterval) {
    Make(Pulse(0.4f));
    button->StartAnimation();
    const float d = 1.2f;
    // (time since start, scale as a factor of the scale from creation)
    const std::pair<float, float> samples[] = {
        {0.3f, 1.05f}, {0.7f, 0.9f}, {1.1f, 1.0f}, {1.5f, 1.0f}, {1.8f, 1.05f}};
    float now = 0;
    for (const auto& [at, factor] : samples) {
        // Sample times are absolute, so only the difference is ticked. The pulse peaks at 0.3,
        // dips at 0.7 and is back at 1.1; after the interval of 0.4 s the next one starts at 1.5
        // and peaks at 1.8.
        t.world.TickSeconds(at - now, Step());
        now = at;
        EXPECT_NEAR(ScaleX(), d * factor, 0.01f) << "at " << at;
    }
}

TEST_P(ButtonFixture, PressSquashesTo88PercentAndReleaseBouncesBack) {
    Make({.enableScaleAnimation = false, .enablePressAnimation = true, .enableShine = false});
    button->OnPointerDown();
    t.world.TickSeconds(0.2f, Step());
    EXPECT_NEAR(ScaleX(), 1.2f * 0.88f, EPS);
    button->OnPointerUp();
    t.world.TickSeconds(0.2f, Step());
    // Partway through the bounce only the direction is checked; the exact value depends on the
    // curve.
    EXPECT_GT(ScaleX(), 1.2f * 0.88f);
    t.world.TickSeconds(0.2f, Step());
    EXPECT_NEAR(ScaleX(), 1.2f, EPS);
}

TEST_P(ButtonFixture, DisabledButtonIsDimmedShowsItsDisabledFaceAndIgnoresTouches) {
    Make(Pulse(0.5f));
    t.world.Tick();
    button->SetButtonEnabled(false);
    const FadeGroup* group = object->GetComponent<FadeGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.7f);
    EXPECT_EQ(object->GetComponent<Image>()->GetSprite(), FACE_DISABLED);
    t.Tap(UiTestWorld::Centre(*object));
    EXPECT_EQ(clicks, 0);
    button->SetButtonEnabled(true);
    // The same tap now counts, which shows that the zero above came from the disabled state and
    // not from missing the button.
    t.Tap(UiTestWorld::Centre(*object));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(object->GetComponent<Image>()->GetSprite(), FACE);
}

TEST_P(ButtonFixture, LeavingTheLoadingStateRestoresTheLeftIconAndTheAnimation) {
    struct Case {
        const char* intent;
        Sprite leftAtCreation;
        bool leftShownAfter;
    };
    const Case cases[] = {{"an icon from creation comes back", ARROW, true},
                          {"no icon at creation: the icon hides again", Sprite{}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        Make(Pulse(0.5f), c.leftAtCreation);
        button->StartAnimation();
        button->SetLoadingState(true);
        EXPECT_TRUE(left->Owner().IsActiveSelf());
        EXPECT_EQ(left->GetSprite(), SPINNER);
        EXPECT_FALSE(object->GetComponent<FadeGroup>()->Interactable());
        // A quarter of the 3 s turn gives 90 degrees. A pulse still running would be near its dip
        // of 0.9 here, a scale of about 1.08, so 1.2 shows that it stopped.
        t.world.TickSeconds(0.75f, Step());
        EXPECT_NEAR(left->Rect()->RotationDegrees(), -90, 1); // a full turn in 3 s
        EXPECT_NEAR(ScaleX(), 1.2f, EPS);                     // the pulse is rewound

        button->SetLoadingState(false);
        EXPECT_EQ(left->Owner().IsActiveSelf(), c.leftShownAfter);
        EXPECT_EQ(left->GetSprite(), c.leftAtCreation);
        // The pulse resumes without a second call to StartAnimation.
        EXPECT_TRUE(t.Tweens().IsPlaying(button->ScaleAnimation()));
        // Removes the canvas with everything on it, so the next Make starts with one button in the
        // world; the tick lets the removal take effect.
        t.world.Remove(object->Parent() != nullptr ? *object->Parent() : *object);
        t.world.Tick();
    }
}

TEST_P(ButtonFixture, DeactivatingRewindsUntilStartAnimationButHidingAWindowDoesNot) {
    Make(Pulse(0.5f));
    button->StartAnimation();
    t.world.TickSeconds(0.3f, Step());
    object->SetActive(false);
    object->SetActive(true);
    t.world.TickSeconds(0.5f, Step());
    EXPECT_NEAR(ScaleX(), 1.2f, EPS); // still
    button->StartAnimation();
    t.world.TickSeconds(0.3f, Step());
    EXPECT_NEAR(ScaleX(), 1.2f * 1.05f, 0.01f);

    object->GetComponent<FadeGroup>()->SetAlpha(0); // what a window fade does
    // The object stays active at alpha 0, so the pulse carries on: 0.3 + 0.4 = 0.7 s is its dip.
    t.world.TickSeconds(0.4f, Step());
    EXPECT_NEAR(ScaleX(), 1.2f * 0.9f, 0.01f);
}

TEST_P(ButtonFixture, TheSheenSweepsToTheMirroredPlaceAndStartsOver) {
    Make({.enableScaleAnimation = false,
          .enablePressAnimation = false,
          .enableShine = true,
          .shineInterval = 0.5f,
          .shineAnimDuration = 0.4f});
    button->StartAnimation();
    // The sweep runs from -300 to 300 in 0.4 s, so it is at 0 after 0.2 s. At 0.5 s it is waiting,
    // the next sweep begins at 0.4 + 0.5 = 0.9 s, and at 1.1 s that one is moving.
    t.world.TickSeconds(0.2f, Step());
    EXPECT_NEAR(shine->AnchoredPosition().x, 0, 1);
    t.world.TickSeconds(0.3f, Step()); // swept, put back, waiting
    EXPECT_NEAR(shine->AnchoredPosition().x, -300, EPS);
    t.world.TickSeconds(0.6f, Step()); // the next sweep under way
    EXPECT_GT(shine->AnchoredPosition().x, -300);
}

TEST(RoundedButtonTest, OnePulseTakes3Point2SecondsAndNonInteractableIsDimmed) {
    for (const float step : FRAME_STEPS) {
        SCOPED_TRACE(step);
        UiTestWorld t;
        SceneObject& canvas = t.CanvasRoot();
        SceneObject& object = t.Node(&canvas, "rounded", {400, 150});
        object.AddComponent<Image>();
        object.AddComponent<FadeGroup>();
        RoundedButton& button = object.AddComponent<RoundedButton>();
        button.SetUseTwinkleEffect(false);
        button.StartAnimation();
        RectTransform* rect = object.GetComponent<RectTransform>();
        // Two swells 1.6 s apart, at 0.3 and 1.9, then a rest from 2.7 to 3.2; the next round
        // peaks at 3.2 + 0.3 = 3.5.
        const std::pair<float, float> samples[] = {{0.3f, 1.05f}, {1.1f, 1.0f}, {1.9f, 1.05f},
                                                   {2.7f, 1.0f},  {3.2f, 1.0f}, {3.5f, 1.05f}};
        float now = 0;
        for (const auto& [at, scale] : samples) {
            t.world.TickSeconds(at - now, step);
            now = at;
            EXPECT_NEAR(rect->Scale().x, scale, 0.01f) << "at " << at;
        }
        button.SetInteractable(false);
        EXPECT_FLOAT_EQ(object.GetComponent<FadeGroup>()->Alpha(), 0.4f);
        EXPECT_FALSE(object.GetComponent<FadeGroup>()->BlocksInput());
    }
}

TEST(FixedScaleTest, KeepsItsSizeOnScreenWhileThePanelScales) {
    UiTestWorld t;
    SceneObject& canvas = t.CanvasRoot();
    SceneObject& panel = t.Node(&canvas, "panel", {600, 600});
    SceneObject& badge = t.Node(&panel, "badge", {100, 100});
    badge.AddComponent<FixedScale>();
    t.world.Tick();
    const float width = badge.GetComponent<RectTransform>()->ScreenRect().width;
    RectTransform* panelRect = panel.GetComponent<RectTransform>();
    for (float s : {2.0f, 0.0f, 0.5f}) { // through a flattened parent and back
        panelRect->SetScale(Vec3(s));
        t.world.Tick();
        // At scale 0 the badge has no width on screen, and no scale of its own could make up for
        // that. The step at 0.5 then checks that it recovers: it has to double its scale there,
        // after halving it at 2.
        if (s > 0) {
            EXPECT_NEAR(badge.GetComponent<RectTransform>()->ScreenRect().width, width, 0.5f) << "at " << s;
        }
    }
}

} // namespace
} // namespace crowdrig

#include "game/level/LoadingWindow.h"
#include "content/scenes/LoadingWindowBuilder.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

/// The curtain over a full-screen image that stands for whatever lies behind it.
struct CurtainScene {
    CurtainScene() {
        WorldBuilder(world).Tweens();
        SceneObject& canvas = world.CreateObject("Behind");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>().Stretch();
        behind = &canvas.AddComponent<Image>();
        curtain = &BuildLoadingWindow(world);
        text = curtain->Owner().GetComponentInChildren<Text>();
        world.Tick();
    }
    /// The graphic a touch in the middle of the screen lands on.
    Graphic* Touched() const { return ui.HitTest({540, 960}); }
    float TextAlpha() const { return text->GetColor().a; }

    World world;
    GameWorld::Binding binding{world};
    UiSystem& ui = WorldBuilder(world).Ui();
    Image* behind = nullptr;
    LoadingWindow* curtain = nullptr;
    Text* text = nullptr;
};

TEST(LoadingWindow, AZeroFadeCoversAtOnceAndCallsBackOnTheNextUpdateNotInsideTheCall) {
    CurtainScene s;
    EXPECT_EQ(s.Touched(), s.behind); // uncovered at first
    int calls = 0;
    s.curtain->Show(0, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_NE(s.Touched(), s.behind); // touches stop from the call on
    s.world.Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(s.curtain->Owner().GetComponent<FadeGroup>()->Alpha(), 1);
}

TEST(LoadingWindow, TouchesPassOnlyOnceTheHideFadeHasEndedAndTheTextIsBackToFullAlpha) {
    CurtainScene s;
    s.curtain->Show(0, nullptr);
    s.world.TickSeconds(0.3f); // the text pulses meanwhile
    EXPECT_LT(s.TextAlpha(), 1);
    bool hidden = false;
    s.curtain->Hide(0.3f, [&hidden] { hidden = true; });
    s.world.TickSeconds(0.25f);
    EXPECT_FALSE(hidden);
    EXPECT_NE(s.Touched(), s.behind);
    s.world.TickSeconds(0.1f);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(s.Touched(), s.behind);
    EXPECT_FLOAT_EQ(s.TextAlpha(), 1);
    s.world.TickSeconds(0.5f);
    EXPECT_FLOAT_EQ(s.TextAlpha(), 1); // the pulse stopped with the hide

    // The next pulse starts from full alpha and falls toward one half.
    s.curtain->Show(0.3f, nullptr);
    s.world.Tick();
    EXPECT_LT(s.TextAlpha(), 1);
    EXPECT_GT(s.TextAlpha(), 0.9f);
}

TEST(LoadingWindow, TheCurtainOfALaterSceneGivesWayToTheFirst) {
    CurtainScene s;
    // Held by handle: the world destroys the second curtain, so no pointer to it may be read.
    const Handle<SceneObject> second = &BuildLoadingWindow(s.world).Owner();
    EXPECT_EQ(LoadingWindow::Instance(), s.curtain);
    s.world.Tick();
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_TRUE(s.curtain->Owner().IsPersistent());
}

} // namespace
} // namespace crowdrig

/*
 * Runs the multiplier gauge, the stored coin counter and the coin pickup in a UI test world by
 * ticking it for set times. The fixtures build the objects and hand over their references inside a
 * BuildScope, and the tests then call the components directly or raise the touch themselves.
 * Expected values follow from the timing: how far a swing, count-up, pulse, spin or rise has come
 * after the ticked seconds. Some loops use a fine step to hit a peak closely, others 60 fps to
 * show that the result does not depend on it.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinController.h"
#include "game/coins/CoinMultiplierGauge.h"
#include "game/coins/StoredCoinArea.h"
#include "game/core/LayerNo.h"
#include "tests/game/ui/UiTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crowdrig {
namespace {

TEST(CoinMultiplierGaugeTest, BandsOfTheSwing) {
    // (progress of the swing, multiplier)
    const std::pair<float, int> cases[] = {
        {0.5f, 5},  // the middle fifth
        {0.4f, 5},  // its edges belong to it, on both sides
        {0.6f, 5},  //
        {0.35f, 4}, // the next 15 % on either side
        {0.65f, 4}, //
        {0.25f, 4}, // edges of the 4 band
        {0.75f, 4}, //
        {0.15f, 3}, // the next 15 %
        {0.1f, 3},  // edges of the 3 band
        {0.9f, 3},  //
        {0.05f, 2}, // the outer 10 % at each end
        {0.0f, 2},  //
        {1.0f, 2},  //
    };
    // The bands mirror around 0.5, and an edge goes to the higher multiplier. The edges are
    // sensitive to rounding: 0.6f - 0.5f is slightly more than 0.1f, so a plain distance test
    // against 0.1f would give 4 instead of 5 there.
    for (const auto& [p, expected] : cases) {
        EXPECT_EQ(CoinMultiplierGauge::MultiplierAt(p), expected) << "at p = " << p;
    }
}

TEST(CoinMultiplierGaugeTest, ReportsAtStartAndOnEveryChangeAndStopsWhereItIs) {
    // Fine steps, and the game's own 60 fps.
    for (const float step : {0.005f, 1.0f / 60}) {
        SCOPED_TRACE(step);
        UiTestWorld t;
        SceneObject& canvas = t.CanvasRoot();
        SceneObject& gaugeObject = t.Node(&canvas, "gauge");
        SceneObject& cursor = t.Node(&gaugeObject, "cursor");
        CoinMultiplierGauge* gauge = nullptr;
        {
            World::BuildScope scope(t.world);
            gauge = &gaugeObject.AddComponent<CoinMultiplierGauge>();
            gauge->SetCursorMoveAngle(100);
            gauge->SetCursorRect(cursor.GetComponent<RectTransform>());
            gauge->SetCursorImage(cursor.GetComponent<RectTransform>());
        }
        // The cursor rests at one end of its swing: half of the 100 degrees, on the negative side.
        EXPECT_FLOAT_EQ(cursor.GetComponent<RectTransform>()->RotationDegrees(), -50);
        std::vector<int> reported;
        // The first 2 in the list is reported for the start itself; later entries need a change of
        // band.
        gauge->StartCursor([&](int m) { reported.push_back(m); });
        EXPECT_FALSE(gauge->IsStopped());
        t.world.TickSeconds(1.2f, step); // there and back
        // Seven values on the way there and six on the way back, as the 2 at the turning point is
        // reported once. A frame that jumped over a whole band would leave a gap in this list.
        const std::vector<int> swing = {2, 3, 4, 5, 4, 3, 2, 3, 4, 5, 4, 3, 2};
        EXPECT_EQ(reported, swing);

        t.world.TickSeconds(0.3f, step); // the middle again
        gauge->StopCursor();
        const int stoppedAt = gauge->NowMultiplier();
        const float angle = cursor.GetComponent<RectTransform>()->RotationDegrees();
        t.world.TickSeconds(1, step);
        EXPECT_TRUE(gauge->IsStopped());
        EXPECT_EQ(gauge->NowMultiplier(), stoppedAt);
        EXPECT_FLOAT_EQ(cursor.GetComponent<RectTransform>()->RotationDegrees(), angle);
        // 1.2 s for both ways makes 0.6 s for one, so 0.3 s more ends at the middle. The 5 band
        // reaches from 0.4 to 0.6, which leaves room for a frame too many or too few.
        EXPECT_EQ(stoppedAt, 5);
    }
}

struct CounterFixture : ::testing::Test {
    UiTestWorld t;
    StoredCoinArea* area = nullptr;
    Text* text = nullptr;
    CounterFixture() {
        // Saved before the counter is built, because the counter takes the total over when it
        // becomes active.
        t.Data().StoredCoin = 120;
        World::BuildScope scope(t.world);
        SceneObject& canvas = t.CanvasRoot();
        SceneObject& counter = t.Node(&canvas, "counter");
        text = &t.Node(&counter, "text").AddComponent<Text>();
        area = &counter.AddComponent<StoredCoinArea>();
        area->SetCoinText(text);
        area->SetCoinImageRect(t.Node(&counter, "icon").GetComponent<RectTransform>());
    }
};

TEST_F(CounterFixture, ShowsTheSavedTotalWhenActivatedAndCountsUpWithoutTouchingTheSave) {
    EXPECT_EQ(text->GetText(), "120");
    t.Data().StoredCoin = 170;
    // Writing the save does not touch the label; it is read again only when the object is switched
    // off and on.
    area->Owner().SetActive(false);
    area->Owner().SetActive(true);
    EXPECT_EQ(text->GetText(), "170");

    int completed = 0;
    // Adds 50 over 1 s after a delay of 0.5 s. At 0.5 s the label still shows 170, at 1 s it is
    // half-way at 170 + 25 = 195, and past 1.5 s it shows 220.
    area->IncrementalAnimation(50, 1, 0.5f, [&] { ++completed; });
    t.world.TickSeconds(0.5f);
    EXPECT_EQ(text->GetText(), "170");
    t.world.TickSeconds(0.5f);
    EXPECT_NEAR(std::stoi(text->GetText()), 195, 1);
    area->RippleView(); // a landing coin's pulse leaves the count-up running
    t.world.TickSeconds(0.55f);
    EXPECT_EQ(text->GetText(), "220");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.Data().StoredCoin, 170);
}

TEST_F(CounterFixture, ZeroCountUpStillCompletesAndNonNumbersAreLeftAlone) {
    int completed = 0;
    area->IncrementalAnimation(0, 1, 0.5f, [&] { ++completed; });
    // Delay and duration count in full even with nothing to add: at 1.4 s it is still open, at
    // 1.55 s the 1.5 s are over.
    t.world.TickSeconds(1.4f);
    EXPECT_EQ(completed, 0);
    t.world.TickSeconds(0.15f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(text->GetText(), "120");

    area->Increment(5);
    EXPECT_EQ(text->GetText(), "125");
    // Increment works from the number in the label, so text that is not a number gives it nothing
    // to add to.
    text->SetText("many");
    area->Increment(5);
    EXPECT_EQ(text->GetText(), "many");
}

TEST_F(CounterFixture, PulsesGoOutAndComeBack) {
    RectTransform* icon = area->CoinImageRect();
    area->RippleIcon();
    // Fifteen steps of 0.005 s end at the top of the pulse; coarse frames could step past it and
    // miss the 1.4.
    t.world.TickSeconds(0.075f, 0.005f);
    EXPECT_NEAR(icon->Scale().x, 1.4f, 0.01f);
    t.world.TickSeconds(0.1f);
    EXPECT_FLOAT_EQ(icon->Scale().x, 1);
    area->RippleView();
    t.world.TickSeconds(0.1f, 0.005f);
    EXPECT_NEAR(area->Owner().GetComponent<RectTransform>()->Scale().x, 1.1f, 0.01f);
}

/// A coin with a mesh child and an effect template, and a touching collider on some layer.
struct CoinFixture : ::testing::Test {
    UiTestWorld t;
    test::GameEventLog events;
    SceneObject* stage = nullptr;
    SceneObject* coin = nullptr;
    SceneObject* mesh = nullptr;
    CoinController* controller = nullptr;
    SphereCollider* volume = nullptr;

    CoinFixture() {
        const TemplateId effect = t.world.Templates().Register("PickedEffect", [](World& w) -> SceneObject& {
            SceneObject& o = w.CreateObject("PickedEffect");
            // Kept from playing by itself, so an effect found running later must have been started
            // by the pickup.
            o.AddComponent<ParticleSystem>().Settings().playOnStart = false;
            return o;
        });
        stage = &t.world.CreateObject("stage");
        World::BuildScope scope(t.world);
        coin = &t.world.CreateObject("Coin", stage);
        coin->GetTransform().SetLocalPosition({0, 1, 5});
        mesh = &t.world.CreateObject("mesh", coin);
        volume = &coin->AddComponent<SphereCollider>();
        volume->SetTrigger(true);
        controller = &coin->AddComponent<CoinController>();
        controller->Collider = volume;
        controller->SetCoinMesh(mesh);
        controller->SetPickedEffect(effect);
    }
    // The collider is handed straight to OnTriggerEnter, so it needs no real contact with the coin
    // and its position does not matter.
    SphereCollider& Toucher(int layer) {
        SceneObject& o = t.world.CreateObject("toucher");
        o.SetLayer(layer);
        return o.AddComponent<SphereCollider>();
    }
};

TEST_F(CoinFixture, SpinsAFullTurnEveryOnePointFiveSeconds) {
    t.world.Tick();
    t.world.TickSeconds(0.375f, 0.005f);
    EXPECT_NEAR(mesh->GetTransform().LocalEulerAngles().y, 90, 2);
    t.world.TickSeconds(0.75f, 0.005f);
    EXPECT_NEAR(mesh->GetTransform().LocalEulerAngles().y, 270, 2);
    // At 60 fps: half a turn in 0.75 s, a whole one in 1.5 s.
    t.world.TickSeconds(0.75f, 1.0f / 60);
    // An angle may be given as negative, such as -270 for 90; adding 360 before fmod brings both
    // to the same value.
    EXPECT_NEAR(std::fmod(mesh->GetTransform().LocalEulerAngles().y + 360, 360), 90, 1);
    t.world.TickSeconds(1.5f, 1.0f / 60);
    EXPECT_NEAR(std::fmod(mesh->GetTransform().LocalEulerAngles().y + 360, 360), 90, 1);
}

TEST_F(CoinFixture, OnlyThePlayerLayerPicksAndOnlyOnce) {
    t.world.Tick();
    for (int layer : {LayerNo::PLAYER_CROWD, LayerNo::ENEMY, LayerNo::DEFAULT}) {
        controller->OnTriggerEnter(Toucher(layer));
    }
    t.world.TickSeconds(0.5f);
    EXPECT_EQ(events.Count(GameEventType::CoinPicked), 0);
    EXPECT_TRUE(coin->IsAlive());

    const Handle<SceneObject> alive = coin; // the object itself is gone once removed
    controller->OnTriggerEnter(Toucher(LayerNo::PLAYER));
    EXPECT_EQ(events.Count(GameEventType::CoinPicked), 1);
    EXPECT_FALSE(volume->IsEnabled()); // a second touch during the rise finds no volume
    // The coin outlives the pickup while its mesh rises from height 1 towards 3. It is still there
    // after 0.28 s and gone after 0.33 s.
    t.world.TickSeconds(0.28f);
    EXPECT_TRUE(alive);
    EXPECT_GT(mesh->GetTransform().Position().y, 2.5f); // rising by 2
    t.world.TickSeconds(0.05f);
    EXPECT_FALSE(alive);
    t.world.Tick();
    // The effect is left in the coin's parent, where the mesh was, playing.
    SceneObject* effect = stage->FindChild("PickedEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->GetTransform().Position().y, 3, 0.05f);
    EXPECT_TRUE(effect->GetComponent<ParticleSystem>()->IsRunning());
}

} // namespace
} // namespace crowdrig

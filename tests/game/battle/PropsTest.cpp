/*
 * Checks the props around a battle one by one: the destructible wall, the round-trip mover, the
 * fading corpse, the rotator, the popularity gauge and the enemy's crown. Each test builds a small
 * hierarchy, wires the component through its setters, and then ticks to chosen moments at which
 * the expected value can be worked out by hand. Where the objects are built inside a BuildScope,
 * it has to close before the first tick or check. Tolerances on timed values allow for a frame or
 * so of drift.
 */
#include "tests/game/battle/BattleTestWorld.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "game/battle/DestructibleWall.h"
#include "game/battle/EnemyCrown.h"
#include "game/battle/ObjectVanish.h"
#include "game/battle/PopularityGauge.h"
#include "game/battle/Rotator.h"
#include "game/battle/RoundTripObject.h"

namespace crowdrig::test {
namespace {

class PropsTest : public BattleTestWorld {
protected:
    PropsTest() { LoadSettings(); }
    // Holds references to objects owned by the world, so it is usable only while they exist.
    // MakeWall fills it by position, which ties its return list to this member order.
    struct Wall {
        DestructibleWall& wall;
        SceneObject& model;
        WorldText& text;
    };
    // Pass equal ends to get a known health. The box is centred on the origin and spans x from -2
    // to 2, so crowd members placed near the origin are inside it.
    Wall MakeWall(int min, int max) {
        World::BuildScope scope(world);
        SceneObject& root = world.CreateObject("Wall");
        root.AddComponent<RigidBody>().SetKinematic(true); // the model's volume reports to the wall
        SceneObject& model = world.CreateObject("WallModel", &root);
        auto& volume = model.AddComponent<BoxCollider>();
        volume.SetSize(Vec3(4, 2, 0.5f));
        volume.SetTrigger(true);
        SceneObject& label = world.CreateObject("HealthText", &root);
        auto& text = label.AddComponent<WorldText>();
        auto& wall = root.AddComponent<DestructibleWall>();
        wall.SetRandomHealthRange(min, max);
        wall.SetWallModel(model);
        wall.SetHealthText(text);
        return {wall, model, text};
    }
};

TEST_F(PropsTest, AWallFallsWhenItsLastPointIsRunIntoAndNeverGoesBelowZero) {
    Wall w = MakeWall(5, 5);
    // No tick has run since MakeWall, so the label must already show the drawn health when the
    // build scope closes.
    EXPECT_EQ(w.text.Text(), "5");
    for (int i = 1; i <= 4; ++i) {
        // The places are x = -1, -0.5, 0 and 0.5, and the fifth member stands at 1. A spacing of
        // 0.5 is twice the 0.25 radius, so the members do not overlap one another. Earlier ones
        // stay inside the volume, and 5 - i holds only if each is counted once, on entry.
        CrowdMember(Vec3(static_cast<float>(i) * 0.5f - 1.5f, 0, 0));
        world.TickSeconds(0.05f);
        EXPECT_EQ(w.wall.CurrentHealth(), 5 - i);
        EXPECT_TRUE(w.model.IsActiveSelf()) << "still standing after " << i;
    }
    EXPECT_EQ(w.text.Text(), "1");
    // Ordinary hits give no pulse; the only one comes with the fall, as checked below.
    EXPECT_TRUE(haptics->Played().empty());
    SceneObject& fifth = CrowdMember(Vec3(1.0f, 0, 0));
    world.TickSeconds(0.05f);
    EXPECT_EQ(w.wall.CurrentHealth(), 0);
    EXPECT_FALSE(w.model.IsActiveSelf()) << "the fifth crowd member brings it down";
    EXPECT_FALSE(w.text.Owner().IsActiveSelf());
    EXPECT_EQ(haptics->Played(), std::vector<HapticPulse>{HapticPulse::MediumImpact});
    EXPECT_TRUE(fifth.IsActiveSelf()) << "the crowd member runs on";

    // Damage after the fall is still accepted, but the health stays at 0 rather than going to -3.
    w.wall.ApplyDamage(3);
    EXPECT_EQ(w.wall.CurrentHealth(), 0);
    EXPECT_EQ(w.text.Text(), "0");
}

TEST_F(PropsTest, WallsIgnoreWhatIsNotACrowdMember) {
    Wall w = MakeWall(2, 2);
    // Lowered by 0.5, the capsule's centre is at y = 0.3, inside the wall's height of -1 to 1. The
    // enemy does touch the volume, so it is ignored for what it is and not for where it stands.
    MakeEnemy(Vec3(0, -0.5f, 0));
    world.TickSeconds(0.05f);
    EXPECT_EQ(w.wall.CurrentHealth(), 2);
    w.wall.ApplyDamage(1);
    EXPECT_EQ(w.text.Text(), "1");
    EXPECT_TRUE(w.model.IsActiveSelf()) << "damage by call never destroys";
}

// The pass of 10 s is shared out by squared length. The segments are 1 and 2 long, so the weights
// are 1 and 4 of 5, giving 2 s and 8 s. Plain lengths would give about 3.3 s and 6.7 s, and the
// samples below would fail.
TEST_F(PropsTest, RoundTripSplitsThePassBySquaredSegmentLengths) {
    // Held by pointer so that it can be closed in mid-test, after the last setter and before the
    // first tick.
    World::BuildScope* scope = new World::BuildScope(world);
    SceneObject& root = world.CreateObject("Mover");
    SceneObject& points = world.CreateObject("RoutePoints", &root);
    for (float x : {0.0f, 1.0f, 3.0f}) {
        world.CreateObject("Point", &points).GetTransform().SetLocalPosition(Vec3(x, 0, 0));
    }
    SceneObject& model = world.CreateObject("Model", &root);
    auto& trip = root.AddComponent<RoundTripObject>();
    trip.SetTotalAnimTime(10);
    trip.SetAnimDelay(0.5f);
    trip.SetModel(model);
    trip.SetRoutePoints(points);
    delete scope;

    world.Tick();
    EXPECT_FLOAT_EQ(trip.TotalDistanceMag(), 5.0f) << "1 + 4, squared lengths";
    EXPECT_TRUE(trip.IsCallScheduled(RoundTripObject::ANIMATE_CALL));
    const auto x = [&] { return model.GetTransform().Position().x; };
    EXPECT_NEAR(x(), 0, 1e-5f) << "on the first point";
    // Sample times count from the end of the delay, so time 0 is the moment the model starts to
    // move.
    const double start = world.GetTime().gameTime + 0.5; // the delay
    const auto at = [&](double t) {
        // Ticks by the gap between the wanted time and the present clock, so frame rounding does
        // not add up over the samples. Time only runs forward, so samples must be in rising order.
        world.TickSeconds(static_cast<float>(start + t - world.GetTime().gameTime));
        return x();
    };
    struct Sample {
        double time;
        float x;
        const char* intent;
    };
    // The 14 s sample is 4 s into the way back, half of the 8 s segment: 3 - 2 * 4 / 8 = 2. The
    // fastest stretch covers 1 unit in 2 s, so the tolerance of 0.06 is worth at least 0.12 s.
    const Sample samples[] = {
        {1.0, 0.5f, "half of the first segment's 2 s"},
        {2.0, 1.0f, "first segment done after 2 s"},
        {6.0, 2.0f, "half of the second segment's 8 s"},
        {10.0, 3.0f, "end of the pass"},
        {14.0, 2.0f, "coming back"},
        {20.0, 0.0f, "back at the start"},
    };
    for (const Sample& s : samples) {
        EXPECT_NEAR(at(s.time), s.x, 0.06f) << s.intent;
    }
}

TEST_F(PropsTest, VanishWaitsFadesThenRemoves) {
    SceneObject& object = world.CreateObject("Corpse");
    // Both renderers share one material on purpose: a fade that wrote to it directly would show in
    // the check of `shared` below.
    auto shared = std::make_shared<Material>(COLOR_WHITE);
    auto& renderer = object.AddComponent<MeshRenderer>(MeshBuilder::Box(Vec3(1)), shared);
    SceneObject& child = world.CreateObject("Arm", &object);
    auto& childRenderer = child.AddComponent<MeshRenderer>(MeshBuilder::Box(Vec3(1)), shared);
    // Turns false once the object is gone, which the plain reference cannot show. After the
    // removal neither `object` nor its renderers may be used.
    Handle<SceneObject> handle = object;
    auto& vanish = object.AddComponent<ObjectVanish>();
    // A fade of 1 s after a delay of 0.5 s, then removal. The checks fall at 0.45 s, 1.0 s and 1.6
    // s, on either side of the start at 0.5 s and the end at 1.5 s.
    vanish.Vanish(1, 0.5f, true);

    world.TickSeconds(0.45f);
    EXPECT_FALSE(renderer.HasMaterialInstance()) << "nothing happens during the delay";
    world.TickSeconds(0.55f); // 0.5 s into the fade
    EXPECT_NEAR(renderer.GetMaterial().GetColor().a, 0.5f, 0.06f);
    EXPECT_NEAR(childRenderer.GetMaterial().GetColor().a, 0.5f, 0.06f) << "the whole hierarchy fades";
    EXPECT_EQ(shared->GetColor().a, 1.0f) << "each renderer's own instance, never the shared material";
    EXPECT_TRUE(handle);
    world.TickSeconds(0.6f);
    EXPECT_FALSE(handle) << "removed once the fade is done";
}

TEST_F(PropsTest, RotatorTurnsAboutItsOwnUpAxis) {
    SceneObject& object = world.CreateObject("Rotator");
    object.GetTransform().SetLocalEulerAngles(Vec3(0, 0, 90)); // its up now points along -x
    object.AddComponent<Rotator>().speed = 90;
    world.Tick(); // start
    const Vec3 up = object.GetTransform().Up();
    world.TickSeconds(1.0f);
    // Turning about the world's up axis instead would swing this tilted axis a quarter turn away
    // and give a dot product of 0.
    EXPECT_NEAR(glm::dot(object.GetTransform().Up(), up), 1, 1e-4f) << "the axis itself stays";
    // At 90 degrees per second, one second turns forward from +z to +y about the axis along -x.
    // About the world's up axis, y would have stayed 0.
    EXPECT_NEAR(object.GetTransform().Forward().y, 1, 0.05f) << "a quarter turn about the tilted axis";
}

TEST_F(PropsTest, GaugeStartsFullAndHiddenAndRestartsFromWhereItStands) {
    World::BuildScope* scope = new World::BuildScope(world);
    SceneObject& object = world.CreateObject("Gauge");
    Image& fill = world.CreateObject("Fill", &object).AddComponent<Image>();
    Image& shadow = world.CreateObject("Shadow", &object).AddComponent<Image>();
    // A value other than full, so the check for 1 below proves that the gauge set it.
    fill.SetFillAmount(0.2f);
    auto& gauge = object.AddComponent<PopularityGauge>();
    gauge.SetBarFillImage(fill);
    gauge.SetBarFillShadowImage(shadow);
    delete scope;
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_EQ(fill.FillAmount(), 1.0f);

    object.SetActive(true);
    gauge.SetBarValue(0);
    world.TickSeconds(0.1f);
    // The value is taken in mid-animation, strictly between the ends, so that a restart from
    // either end can be told from one that carries on.
    const float mid = fill.FillAmount();
    EXPECT_LT(mid, 1.0f);
    EXPECT_GT(mid, 0.0f);
    EXPECT_FLOAT_EQ(shadow.FillAmount(), mid) << "both bars together";
    gauge.SetBarValue(1);
    world.Tick();
    // A restart from empty would drop the bar to about 0. The margin of 0.05 lets the amount dip
    // slightly in the frame of the change.
    EXPECT_GT(fill.FillAmount(), mid - 0.05f) << "from the current amount, not from an end";
    world.TickSeconds(0.4f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(shadow.FillAmount(), 1.0f);
}

TEST_F(PropsTest, CrownSpinsAFullTurnEveryTwoSeconds) {
    World::BuildScope* scope = new World::BuildScope(world);
    SceneObject& head = world.CreateObject("Head");
    SceneObject& crown = world.CreateObject("Crown", &head);
    head.AddComponent<EnemyCrown>().SetCrown(crown);
    delete scope;
    world.Tick();
    world.TickSeconds(0.5f);
    EXPECT_NEAR(crown.GetTransform().LocalEulerAngles().y, 90, 4.5f) << "a quarter turn after 0.5 s";
    world.TickSeconds(1.0f);
    // At 180 degrees per second the crown has turned 270 degrees after 1.5 s. A swing out to 180
    // and back would read 90 here. The tolerance of 4.5 degrees equals 0.025 s of turning.
    EXPECT_NEAR(crown.GetTransform().LocalEulerAngles().y, 270, 4.5f) << "the long way round, not back";
}

} // namespace
} // namespace crowdrig::test

/*
 * Checks the small vehicle components in a bare world with the game settings loaded: part labels,
 * the rate display, a cannon's pop and firing state, wheels and wipers. Each test builds its
 * objects by hand, sets public or editor fields after adding the component, then reads the outcome
 * from text, transform or firing rate. Simulated time advances through the tick calls, so the
 * waits within one test add up along a single timeline, and moving or resizing one shifts the
 * checks that follow it.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/DPSDisplay.h"
#include "game/vehicle/PartsJoining.h"
#include "game/vehicle/VehicleParts.h"
#include "game/vehicle/VehicleWeapon.h"
#include "game/vehicle/WheelController.h"
#include "game/vehicle/WiperSpikePlane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crowdrig {
namespace {

class VehicleComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TweenSystem::Of(world);
        // An empty result means the settings loaded. The fatal assertion in SetUp keeps the test
        // body from running without them.
        ASSERT_TRUE(GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets").empty());
    }

    // Must stay ahead of the binding, which is built from it: members are destroyed in reverse
    // order, so the binding goes before its world.
    World world;
    GameWorld::Binding binding{world};
};

TEST_F(VehicleComponentsTest, PartsShowTheLabelOfTheirKind) {
    struct Case {
        VehiclePartsType type;
        const char* label;
        bool shown;
    };
    const Case cases[] = {{VehiclePartsType::Add_1, "+1", true},
                          {VehiclePartsType::Multi_2, "x2", true},
                          {VehiclePartsType::Multi_3, "x3", true},
                          {VehiclePartsType::Multi_5, "x5", true},
                          {VehiclePartsType::Cannon, "x1", false}};
    for (const Case& c : cases) {
        SceneObject& part = world.CreateObject("Part");
        SceneObject& label = world.CreateObject("Label", &part);
        auto& text = label.AddComponent<WorldText>();
        VehicleParts::Editor editor;
        editor.multiplierText = &text;
        auto& parts = part.AddComponent<VehicleParts>();
        parts.SetEditorFields(editor);
        const PartsTypeRule rule = PartsJoining::RuleOf(c.type);
        // The rule supplies the number and the way it is applied, so the test covers the rule
        // table and the label together. The cannon's label still receives "x1"; it is hidden by
        // switching its object off.
        parts.SetMultiplier(rule.multiplier, c.type, rule.calcType);
        EXPECT_EQ(text.Text(), c.label) << VehiclePartsTypeName(c.type);
        EXPECT_EQ(label.IsActiveSelf(), c.shown) << VehiclePartsTypeName(c.type);
    }
}

TEST_F(VehicleComponentsTest, DisplayPrintsPlainValuesAndCountsToOneDecimal) {
    SceneObject& object = world.CreateObject("Display");
    auto& text = object.AddComponent<WorldText>();
    auto& display = object.AddComponent<DPSDisplay>();
    display.SetDpsValueText(&text);

    // A value set without animation prints without a needless decimal, "0", while a counted one
    // ends with it, "7.0".
    display.SetValue(0, false);
    EXPECT_EQ(text.Text(), "0 / Sec");
    display.SetValue(7, true);
    world.TickSeconds(0.1f);
    EXPECT_GT(object.GetTransform().LocalScale().x, 1.05f) << "the display pops while counting";
    // 0.4 s into the count, which must be strictly between its ends; at 0.9 s it must have
    // arrived.
    world.TickSeconds(0.3f);
    EXPECT_GT(display.CurrentValue(), 0);
    EXPECT_LT(display.CurrentValue(), 7);
    world.TickSeconds(0.5f);
    EXPECT_EQ(text.Text(), "7.0 / Sec");
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);

    display.SetValue(12.5f, false); // an unanimated value stops the count at once
    EXPECT_EQ(text.Text(), "12.5 / Sec");

    // Drops in quick succession: each new count cuts the last one short mid-pop.
    display.SetValue(20, true);
    world.TickSeconds(0.1f);
    // Starts 0.1 s into the previous pop, when the scale is above 1. Taking that scale as the size
    // to return to would leave the display enlarged for good.
    display.SetValue(30, true);
    world.TickSeconds(1.0f);
    EXPECT_EQ(text.Text(), "30.0 / Sec");
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f) << "not left enlarged";
}

TEST_F(VehicleComponentsTest, QuickRefreshesAndShotsLeaveTheCannonItsSize) {
    SceneObject& cannon = world.CreateObject("Cannon");
    SceneObject& model = world.CreateObject("WeaponModel", &cannon);
    cannon.AddComponent<VehicleParts>();
    auto& weapon = cannon.AddComponent<VehicleWeapon>();
    VehicleWeapon::Editor editor;
    editor.baseFireRate = 10;
    editor.weaponModel = &model;
    weapon.SetEditorFields(editor);
    weapon.SetFireMultiplier(2, 0);
    world.TickSeconds(0.1f);
    weapon.SetFireMultiplier(3, 0); // the next drop comes while the cannon still pops
    world.TickSeconds(2.0f);
    EXPECT_FLOAT_EQ(cannon.GetTransform().LocalScale().x, 1.0f);
    // About 55 shots, each punching the model: only the latest punch is left.
    EXPECT_LE(TweenSystem::Of(world).KillTweensOf(model.GetTransform()), 1);
}

TEST_F(VehicleComponentsTest, UnplacedCannonAddsNothingWhateverItsMultiplier) {
    SceneObject& cannon = world.CreateObject("Cannon");
    cannon.AddComponent<VehicleParts>();
    auto& weapon = cannon.AddComponent<VehicleWeapon>();
    VehicleWeapon::Editor editor;
    editor.baseFireRate = 2;
    weapon.SetEditorFields(editor);

    // Placed, this cannon would give 2 x 3 + 1 = 7 per second; unplaced, its total stays 0
    // although it fires as a preview.
    weapon.SetFireMultiplier(3, 1);
    EXPECT_FLOAT_EQ(weapon.TotalFireRate(), 0);
    EXPECT_TRUE(weapon.IsFiring()) << "preview firing does not look at the placed state";
    weapon.SetFireMultiplier(0, 0);
    EXPECT_FALSE(weapon.IsFiring()) << "a rate of 0 ends the routine at once";
}

TEST_F(VehicleComponentsTest, WheelTurnsAboutItsOwnAxisOnlyWhileRotating) {
    SceneObject& object = world.CreateObject("Wheel");
    object.GetTransform().SetLocalEulerAngles({0, 90, 0}); // mounted sideways
    auto& wheel = object.AddComponent<WheelController>();
    wheel.rotateDirection = {1, 0, 0};
    wheel.rotateSpeed = 45;
    world.TickSeconds(1.0f);
    // About its own x axis: the mounting turn stays and the wheel rolls by 45 degrees.
    const Quat expected = QuatFromEuler({0, 90, 0}) * QuatFromEuler({45, 0, 0});
    // A quaternion and its negative are the same turn, hence the absolute value. A dot product of
    // 0.999 is about 5 degrees off, so a frame more or less of rolling (0.75 degrees at 60 frames
    // per second) passes.
    EXPECT_NEAR(std::abs(glm::dot(object.GetTransform().LocalRotation(), expected)), 1.0f, 1e-3f);
    wheel.isRotating = false;
    const Quat held = object.GetTransform().LocalRotation();
    world.TickSeconds(0.5f);
    // Much tighter than above: a single 0.75 degree step of rolling would already fail.
    EXPECT_NEAR(std::abs(glm::dot(object.GetTransform().LocalRotation(), held)), 1.0f, 1e-6f);
}

TEST_F(VehicleComponentsTest, WiperSwingsBetweenItsAnglesWithARecoilAndPauses) {
    SceneObject& model = world.CreateObject("Model");
    auto& wiper = world.CreateObject("Wiper").AddComponent<WiperSpikePlane>();
    WiperSpikePlane::Editor editor;
    editor.modelAngleZFrom = -20;
    editor.modelAngleZTo = 20;
    editor.animTime = 0.3f;
    editor.recoilAnimTime = 0.1f;
    editor.animInterval = 0.5f;
    editor.model = &model;
    wiper.SetEditorFields(editor);
    // Gives the signed angle from zero, so a stored 340 degrees reads as -20 and compares with the
    // editor's angles.
    const auto z = [&] { return DeltaAngle(0, model.GetTransform().LocalEulerAngles().z); };
    world.Tick();
    EXPECT_NEAR(z(), -20, 1.0f) << "starts at its first angle";
    world.TickSeconds(0.3f);
    EXPECT_NEAR(z(), 20, 1.5f) << "swung across";
    // The swing spans 40 degrees, so the recoil peaks at 20 - 0.1 x 40 = 16.
    world.TickSeconds(0.1f);
    EXPECT_NEAR(z(), 16, 1.5f) << "recoiled a tenth of the way back";
    world.TickSeconds(0.3f); // back from the recoil, then pausing
    EXPECT_NEAR(z(), 20, 1.5f);
    world.TickSeconds(0.5f + 0.3f); // the pause, then the swing home
    EXPECT_NEAR(z(), -20, 1.5f);
}

} // namespace
} // namespace crowdrig

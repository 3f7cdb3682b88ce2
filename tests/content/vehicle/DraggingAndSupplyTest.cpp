/*
 * Covers picking up, dropping and catching parts, the choice and order of the supplied parts, and
 * the flash of a plank. Fingers are scripted and the world ticked by hand, so a test can look at a
 * part in mid-flight or while it is held. The supply tests build a new fixture for each case or
 * seed, because the parts are dealt out while the fixture is set up.
 */
#include "BuildAreaFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "game/core/LevelFlags.h"
#include "game/vehicle/DPSDisplay.h"
#include "game/vehicle/VehicleParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace crowdrig {

/// Plays the game manager's part for the tutorial flag.
struct LevelFlagsTestAccess {
    // Call this only while a game world is current, since the pointer is dereferenced. The tests
    // below use a clear count of 0 for the tutorial and 3 for a normal level.
    static void Load(int clearCount) { LevelFlags::OnGameManagerCreated(*GameWorld::Current(), clearCount); }
};

namespace test {
namespace {

VehicleParts* PartAt(World& world, const Vec3& position) {
    for (VehicleParts* part : world.FindAllComponents<VehicleParts>()) {
        if (glm::distance(part->GetTransform().Position(), position) < 0.01f) {
            return part;
        }
    }
    return nullptr;
}

// A multiset ignores the order, which is drawn at random, but keeps duplicates, so three adders
// differ from one.
std::multiset<VehiclePartsType> Kinds(const BuildArea& area) {
    std::multiset<VehiclePartsType> kinds;
    for (const SupplyPartInfo& p : area.SupplyParts()) {
        kinds.insert(p.type);
    }
    return kinds;
}

TEST(PartsDragging, DropNextToThreePartsBurstsOncePerSideAndJoinsThem) {
    BuildAreaFixture f("[\"Cannon\", \"Multi_2\", \"Add_1\", \"Multi_5\", \"Add_1\", \"Multi_3\"]");
    // The cannon comes last so that it lands with three neighbours at once: x2 behind on (0, 1),
    // +1 left on (-1, 2) and x5 right on (1, 2). The other drops are ordered so that each touches
    // the base or a part already placed.
    f.Drag(f.Supply(VehiclePartsType::Multi_2), f.Cell(0, 1));
    f.Drag(f.Supply(VehiclePartsType::Add_1), f.Cell(-1, 1));
    f.Drag(f.Supply(VehiclePartsType::Multi_3), f.Cell(1, 1));
    f.Drag(f.Supply(VehiclePartsType::Add_1), f.Cell(-1, 2));
    f.Drag(f.Supply(VehiclePartsType::Multi_5), f.Cell(1, 2));
    f.Drag(f.Supply(VehiclePartsType::Cannon), f.Cell(0, 2));

    VehicleParts* cannon = PartAt(f.world, f.Cell(0, 2));
    ASSERT_NE(cannon, nullptr);
    SceneObject& c = cannon->Owner();
    for (const char* side : {"Back", "Left", "Right"}) {
        EXPECT_TRUE(
            c.FindChild(std::string(side) + "ConnectedEffect")->GetComponent<ParticleSystem>()->IsRunning())
            << side;
        EXPECT_TRUE(c.FindChild(std::string(side) + "Joint")->IsActiveSelf()) << side;
    }
    // Nothing stands on (0, 3), so the forward side must neither burst nor join.
    EXPECT_FALSE(c.FindChild("ForwardConnectedEffect")->GetComponent<ParticleSystem>()->IsRunning());
    EXPECT_FALSE(c.FindChild("ForwardJoint")->IsActiveSelf());
    // The left adder now shows a joint towards the cannon too: every placed part refreshed.
    EXPECT_TRUE(PartAt(f.world, f.Cell(-1, 2))->Owner().FindChild("RightJoint")->IsActiveSelf());
    // The multipliers multiply each other and the adder comes after them: 2 x 2 x 5 + 1 = 21.
    // Adding first would give (2 + 1) x 10 = 30.
    f.world.TickSeconds(1.0f);
    // x2 behind, x5 right, +1 left; the x3 and the lower +1 touch only diagonally: base 2 x 10 + 1.
    EXPECT_EQ(f.world.FindFirstComponent<DPSDisplay>()->Owner().GetComponent<WorldText>()->Text(),
              "21.0 / Sec");
}

TEST(PartsDragging, OnlyUnplacedPartsArePickedUpAndAReturningPartIsCaught) {
    BuildAreaFixture f("[\"Cannon\", \"Multi_2\"]");
    const Vec3 front = f.Cell(0, 1);
    f.Drag(f.Supply(VehiclePartsType::Cannon), front);
    ASSERT_NE(PartAt(f.world, front), nullptr);

    // Tells whether a press at the point starts a drag. The state is read while the finger is
    // still down, because letting go ends the drag; the ticks after the release leave the next
    // press a fresh start.
    const auto pressAt = [&](Vec2 point) {
        f.finger->Press(point);
        f.world.Tick();
        f.world.Tick();
        const bool dragging = f.dragger->IsDragging();
        f.finger->Release();
        f.world.Tick();
        f.world.Tick();
        return dragging;
    };
    EXPECT_FALSE(pressAt(f.ScreenOf(front + Vec3(0, 0.3f, 0)))) << "a placed part stays";
    EXPECT_FALSE(pressAt(f.ScreenOf(f.Cell(2, 2)))) << "an empty cell";
    EXPECT_FALSE(pressAt(f.Screen() * Vec2(0.5f, 0.97f))) << "the sky";

    // Thrown away, then caught while it flies home: its return tween stops.
    const SupplyPartInfo x2 = f.Supply(VehiclePartsType::Multi_2);
    f.DragScreen(f.ScreenOf(x2.position + Vec3(0, 0.3f, 0)), f.Screen() * Vec2(0.9f, 0.2f));
    // Just one tick, so that the part has set off but is not home yet.
    f.world.Tick();
    const Vec3 flying = f.Supply(VehiclePartsType::Multi_2).position;
    ASSERT_FALSE(glm::distance(flying, x2.slotPosition) < 0.01f);
    // Pressed at the position just read, with no tick in between, or the part would have flown on
    // from under the finger.
    f.finger->Press(f.ScreenOf(flying + Vec3(0, 0.3f, 0)));
    f.world.Tick();
    f.world.Tick();
    EXPECT_TRUE(f.dragger->IsDragging());
    Transform& carried = f.dragger->DraggingParts()->GetTransform();
    // The call returns how many tweens it stopped, so 0 shows that the pick-up had already ended
    // the return flight. A tween left running would pull the part away from the finger.
    EXPECT_EQ(TweenSystem::Of(f.world).KillTweensOf(carried), 0) << "no return tween left running";
    f.finger->Release();
    f.world.TickSeconds(0.3f);
    EXPECT_LT(glm::distance(f.Supply(VehiclePartsType::Multi_2).position, x2.slotPosition), 0.01f);
}

TEST(PartsDragging, ACancelledTouchLeavesThePartWhereItWasUntilTheNextTouchTakesAnother) {
    // On a phone, where the system can take a touch away (a call, a gesture of its own).
    BuildAreaFixture f("[\"Cannon\", \"Multi_2\"]", 7, "[\"Cannon\"]", "[\"Cannon\"]", ShippedAssets(),
                       PlatformKind::Android);
    const Vec3 front = f.Cell(0, 1);
    // The x2 is carried half-way up the screen, off every cell, and the system takes the touch.
    const SupplyPartInfo x2 = f.Supply(VehiclePartsType::Multi_2);
    const Vec2 from = f.ScreenOf(x2.position + Vec3(0, 0.3f, 0));
    f.finger->Press(from);
    f.finger->Wait(2);
    // Twelve even steps instead of one jump: step 6 is half of the way and step 12 the end point.
    for (int i = 1; i <= 12; ++i) {
        f.finger->MoveTo(from + (f.Screen() * Vec2(0.85f, 0.45f) - from) * (static_cast<float>(i) / 12));
    }
    f.finger->Wait(2);
    RunFinger(f.world, *f.finger);
    VehicleParts* carried = f.dragger->DraggingParts();
    ASSERT_NE(carried, nullptr);
    // A copy of the position, while carried stays a live pointer, so the later checks can measure
    // any drift.
    const Vec3 left = carried->GetTransform().Position();
    // Makes sure the part is well away from home, or the checks that it stays put would also pass
    // for a part that never left its slot.
    ASSERT_GT(glm::distance(left, x2.slotPosition), 0.5f);
    // Unlike a release, a cancel does not drop the part: it is neither placed nor sent home, and
    // the drag stays open until the next touch.
    f.finger->Cancel();
    f.world.TickSeconds(1, 1.0f / 60);
    EXPECT_LT(glm::distance(carried->GetTransform().Position(), left), 0.01f) << "not carried to the corner";
    EXPECT_TRUE(f.dragger->IsDragging()) << "the drag goes on";

    // The next touch takes the cannon and places it; the x2 stays where it was left.
    f.Drag(f.Supply(VehiclePartsType::Cannon), front);
    ASSERT_NE(PartAt(f.world, front), nullptr);
    EXPECT_LT(glm::distance(carried->GetTransform().Position(), left), 0.01f);
    // The second touch ended the old drag without dropping the x2 anywhere, so it is still
    // unplaced.
    EXPECT_FALSE(carried->IsPlaced());
    EXPECT_FALSE(f.dragger->IsDragging());
}

TEST(PartsSupply, SetsFollowTheBuildAndTheTutorial) {
    // The settings are copied to a temporary folder because each case rewrites
    // GeneralSetting.json, which must not touch the shipped file. Overwriting lets the copy
    // succeed when the folder is left from an earlier run.
    const std::filesystem::path settings = ProcessTempFolder("settings");
    std::filesystem::create_directories(settings / "settings");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CROWDRIG_SOURCE_DIR) /
                                                                 "assets" / "settings")) {
        std::filesystem::copy_file(entry.path(), settings / "settings" / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    using T = VehiclePartsType;
    struct Case {
        const char* intent;
        bool creative;
        bool tutorial;
        std::multiset<T> kinds;
    };
    const Case cases[] = {
        {"a normal level draws from the normal sets", false, false, {T::Cannon, T::Multi_2, T::Add_1}},
        {"the creative build takes its first set", true, false, {T::Cannon, T::Multi_5}},
        {"the tutorial takes its own set", false, true, {T::Cannon, T::Add_1, T::Add_1, T::Add_1}},
        {"the tutorial wins over the creative build", true, true, {T::Cannon, T::Add_1, T::Add_1, T::Add_1}},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the fixture reads it.
        std::ofstream(settings / "settings" / "GeneralSetting.json")
            << "{\"_isCreative\": " << (c.creative ? "true" : "false")
            << ", \"_useFixedEnv\": false, \"_fixedEnv\": 0, \"_enabledLog\": true}";
        // The strings are the normal, tutorial and creative sets in that order, each with
        // different contents, so the kinds tell which one was drawn. The callback sets the
        // tutorial flag during construction, as a flag set afterwards would come too late for the
        // supply.
        BuildAreaFixture f("[\"Cannon\", \"Multi_2\", \"Add_1\"]", 7,
                           "[\"Cannon\", \"Add_1\", \"Add_1\", \"Add_1\"]", "[\"Cannon\", \"Multi_5\"]",
                           settings, PlatformKind::Headless,
                           [&] { LevelFlagsTestAccess::Load(c.tutorial ? 0 : 3); });
        EXPECT_EQ(Kinds(*f.area), c.kinds) << c.intent;
    }
}

TEST(PartsSupply, PartsFillTheFirstSlotsInAFreshOrderEachRun) {
    const std::string set = "[\"Cannon\", \"Multi_2\", \"Multi_3\", \"Multi_5\", \"Add_1\"]";
    // Keeps only distinct orders. Five different parts can lie in 120 ways, and the test asks
    // merely that the six seeds do not all give the same one.
    std::set<std::vector<VehiclePartsType>> orders;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        BuildAreaFixture f(set, seed);
        SceneObject* slots = f.area->Owner().FindChild("PartsPositions");
        std::vector<VehiclePartsType> order;
        for (size_t i = 0; i < 5; ++i) {
            const Vec3 slot = slots->Child(i).GetTransform().Position();
            // Kept in a local because the iterator found below points into it.
            const std::vector<SupplyPartInfo> parts = f.area->SupplyParts();
            const auto it = std::find_if(parts.begin(), parts.end(), [&](const SupplyPartInfo& p) {
                return glm::distance(p.position, slot) < 0.01f;
            });
            // Must stop the test here, since the next line dereferences the iterator. It also
            // proves that the parts fill slots 0 to 4 without a gap.
            ASSERT_NE(it, parts.end()) << "slot " << i << " holds a part";
            order.push_back(it->type);
        }
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u) << "the order is drawn anew";
}

TEST(PlankPlaceEffect, FlashesOnceOnItsOwnMaterialAndSwitchesOff) {
    BuildAreaFixture f("[\"Cannon\"]");
    SceneObject* plank = f.area->Owner().FindChild("Plank 0");
    ASSERT_NE(plank, nullptr);
    auto* mesh = plank->GetComponent<MeshRenderer>();
    f.world.TickSeconds(0.6f);
    EXPECT_FALSE(plank->IsActiveSelf());
    // A fade on a shared material would change each mesh that uses it.
    EXPECT_TRUE(mesh->HasMaterialInstance()) << "the fade works on the plank's own copy";
    EXPECT_FLOAT_EQ(mesh->GetMaterial().GetColor().a, 0);
}

} // namespace
} // namespace test
} // namespace crowdrig

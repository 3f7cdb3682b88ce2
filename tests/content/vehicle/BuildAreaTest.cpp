/*
 * Plays the build area as a player would, with simulated drags and button events, and reads the
 * result back from the parts, the rate display, the grid, the haptics and the sounds. Placing,
 * refused drops, reset and level start each get a test with a world of its own. Positions link the
 * views: a part belongs to the cell or slot it stands on. Parts and the display need simulated
 * time to settle, so many checks come after a TickSeconds.
 */
#include "BuildAreaFixture.h"

#include "engine/render/WorldText.h"
#include "game/audio/SoundCue.h"
#include "game/vehicle/DPSDisplay.h"
#include "game/vehicle/PartsJoining.h"
#include "game/vehicle/UnplacedVehiclePartsArea.h"
#include "game/vehicle/VehicleParts.h"
#include "game/vehicle/VehiclePartsNavCell.h"
#include "game/vehicle/VehicleWeapon.h"

#include <gtest/gtest.h>

namespace crowdrig::test {
namespace {

// One part of each kind, so asking the supply for a kind names exactly one part.
constexpr const char* SET = "[\"Cannon\", \"Multi_2\", \"Add_1\", \"Multi_5\"]";

std::string DisplayText(World& world) {
    return world.FindFirstComponent<DPSDisplay>()->Owner().GetComponent<WorldText>()->Text();
}

// Goes by position alone and so finds unplaced parts too, which is why a caller that cares also
// checks IsPlaced. Returns null when no part stands within 0.01 of the point.
VehicleParts* PartAt(World& world, const Vec3& position) {
    for (VehicleParts* part : world.FindAllComponents<VehicleParts>()) {
        if (glm::distance(part->GetTransform().Position(), position) < 0.01f) {
            return part;
        }
    }
    return nullptr;
}

/// The cues started so far, leaving out the cannons' shots.
std::vector<SoundCue> CuesBesidesShots(const RecordingAudioService& audio) {
    std::vector<SoundCue> cues;
    for (const RecordingAudioService::Started& s : audio.Played()) {
        // Preview shots repeat as time passes, so counting them would tie the expected list to the
        // number of ticks.
        if (s.id.value != SoundIdOf(SoundCue::CannonShot).value) {
            // The cast back relies on a cue's sound id having the same number as the cue.
            cues.push_back(static_cast<SoundCue>(s.id.value));
        }
    }
    return cues;
}

bool Near(const Vec3& a, const Vec3& b) {
    return glm::distance(a, b) < 0.01f;
}

TEST(BuildArea, DroppingNextToTheVehiclePlacesThePartAndTheDisplayCountsTheRate) {
    BuildAreaFixture f(SET);
    PlacedCounter counter;
    const Vec3 front = f.Cell(0, 1);
    f.Drag(f.Supply(VehiclePartsType::Cannon), front);

    VehicleParts* cannon = PartAt(f.world, front);
    ASSERT_NE(cannon, nullptr) << "the cannon stands on the cell in front of the base";
    EXPECT_TRUE(cannon->IsPlaced());
    EXPECT_EQ(counter.placed, 1);
    EXPECT_EQ(f.haptics->Played(),
              (std::vector<HapticPulse>{HapticPulse::LightImpact, HapticPulse::MediumImpact}))
        << "light on pick-up, medium on placing";
    EXPECT_EQ(CuesBesidesShots(*f.audio), (std::vector<SoundCue>{SoundCue::PartPickUp, SoundCue::PartSnap}));
    f.world.TickSeconds(1.0f); // 0.05 s, then the 0.8 s count
    EXPECT_GT(f.audio->Count(SoundIdOf(SoundCue::CannonShot)), 0) << "the preview firing is heard";
    // A lone cannon fires at its base rate of 2 a second; the x2 placed ahead of it below makes
    // that 2 x 2 = 4.
    EXPECT_EQ(DisplayText(f.world), "2.0 / Sec");
    EXPECT_TRUE(cannon->Owner().GetComponent<VehicleWeapon>()->IsFiring()) << "preview firing";

    const Vec3 ahead = f.Cell(0, 2);
    f.Drag(f.Supply(VehiclePartsType::Multi_2), ahead);
    VehicleParts* x2 = PartAt(f.world, ahead);
    ASSERT_NE(x2, nullptr);
    EXPECT_EQ(counter.placed, 2);
    f.world.TickSeconds(1.0f);
    EXPECT_EQ(DisplayText(f.world), "4.0 / Sec");
    EXPECT_TRUE(cannon->Owner().FindChild("ForwardJoint")->IsActiveSelf());
    EXPECT_FALSE(cannon->Owner().FindChild("BackJoint")->IsActiveSelf()) << "the base cell holds no part";
    EXPECT_TRUE(x2->Owner().FindChild("BackJoint")->IsActiveSelf());

    // What the autoplay player reads gives the same rate through the pure arithmetic.
    std::vector<GridPlacement> placed;
    // A supply entry carries a position but no column or row, so each placed part is matched to
    // the cell it stands on. A part off the grid would match none, and the size check below would
    // catch it.
    for (const SupplyPartInfo& p : f.area->SupplyParts()) {
        if (p.placed) {
            for (const GridCellInfo& c : f.area->GridCells()) {
                if (Near(c.position, p.position)) {
                    placed.push_back({c.coord.column, c.coord.row, p.type});
                }
            }
        }
    }
    ASSERT_EQ(placed.size(), 2u);
    // The rate worked out from columns, rows and kinds must equal the one the live area reports,
    // or the autoplay player would plan with wrong numbers.
    EXPECT_FLOAT_EQ(PartsJoining::TotalFireRate(placed, f.area->CannonBaseFireRate(), false),
                    f.area->CurrentTotalFireRate());
}

TEST(BuildArea, DropsAwayFromTheVehicleSendThePartBackToItsSlot) {
    BuildAreaFixture f(SET);
    PlacedCounter counter;
    // A snapshot taken before the drag. Its slot position stays the yardstick while later Supply
    // calls give the part's current position.
    const SupplyPartInfo adder = f.Supply(VehiclePartsType::Add_1);
    // Round the grid's side, so that no valid cell is entered on the way, onto a free corner cell
    // with no occupied neighbour.
    f.DragVia(adder, {{3.6f, 0, adder.position.z}, {3.6f, 0, 2}, f.Cell(2, 2)});
    f.world.TickSeconds(0.3f);
    EXPECT_TRUE(Near(f.Supply(VehiclePartsType::Add_1).position, adder.slotPosition));

    f.DragScreen(f.ScreenOf(adder.position + Vec3(0, 0.3f, 0)), f.Screen() * Vec2(0.5f, 0.95f)); // far off
    // Read with no tick since the drop, so the part is still on its way; 0.3 s later it is home.
    EXPECT_FALSE(Near(f.Supply(VehiclePartsType::Add_1).position, adder.slotPosition)) << "still tweening";
    f.world.TickSeconds(0.3f);
    EXPECT_TRUE(Near(f.Supply(VehiclePartsType::Add_1).position, adder.slotPosition));
    EXPECT_EQ(counter.placed, 0);
    EXPECT_EQ(f.haptics->Played(),
              (std::vector<HapticPulse>{HapticPulse::LightImpact, HapticPulse::LightImpact}))
        << "two pick-ups, nothing placed";
    EXPECT_EQ(CuesBesidesShots(*f.audio),
              (std::vector<SoundCue>{SoundCue::PartPickUp, SoundCue::RefusedDrop, SoundCue::PartPickUp,
                                     SoundCue::RefusedDrop}));
    // The base cell counts as occupied from the start, so an untouched grid is one where occupied
    // and isBase agree on each cell.
    for (const GridCellInfo& c : f.area->GridCells()) {
        EXPECT_EQ(c.occupied, c.isBase);
    }
}

TEST(BuildArea, ResetSendsEveryPartBackAndFreesTheGrid) {
    BuildAreaFixture f(SET);
    // The cannon touches the base and the x5 touches the cannon, which gives 2 x 5 = 10 shots a
    // second.
    f.Drag(f.Supply(VehiclePartsType::Cannon), f.Cell(-1, 0));
    f.Drag(f.Supply(VehiclePartsType::Multi_5), f.Cell(-1, 1));
    f.world.TickSeconds(1.0f);
    ASSERT_EQ(DisplayText(f.world), "10.0 / Sec");

    InGameEvents::Trigger(GameEventType::ResetAllPartsButtonPressed);
    f.world.TickSeconds(0.3f);
    for (const SupplyPartInfo& p : f.area->SupplyParts()) {
        EXPECT_FALSE(p.placed);
        EXPECT_TRUE(Near(p.position, p.slotPosition)) << VehiclePartsTypeName(p.type);
    }
    for (const GridCellInfo& c : f.area->GridCells()) {
        EXPECT_EQ(c.occupied, c.isBase);
    }
    EXPECT_EQ(DisplayText(f.world), "0 / Sec");
    for (VehicleWeapon* weapon : f.world.FindAllComponents<VehicleWeapon>()) {
        EXPECT_FALSE(weapon->IsFiring());
    }
    // Covers the whole supply and not just the two parts that were joined, so a joint switched on
    // by the reset itself would show up too.
    for (VehicleParts* part : f.world.FindAllComponents<VehicleParts>()) {
        for (const char* joint : {"ForwardJoint", "BackJoint", "LeftJoint", "RightJoint"}) {
            EXPECT_FALSE(part->Owner().FindChild(joint)->IsActiveSelf());
        }
    }
    // The grid takes parts again from the base outward.
    f.Drag(f.Supply(VehiclePartsType::Cannon), f.Cell(1, 0));
    EXPECT_NE(PartAt(f.world, f.Cell(1, 0)), nullptr);
}

TEST(BuildArea, StartClearsAwayUnplacedPartsAndTheTools) {
    BuildAreaFixture f(SET);
    f.Drag(f.Supply(VehiclePartsType::Cannon), f.Cell(0, 1));
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    f.world.TickSeconds(0.6f);
    // Four parts were supplied and one placed. The other three must be gone from the list, not
    // merely hidden.
    const std::vector<SupplyPartInfo> left = f.area->SupplyParts();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].type, VehiclePartsType::Cannon);
    SceneObject& root = f.area->Owner();
    for (const char* tool :
         {"NavCellGrid", "BaseNavCell", "UnplacedVehiclePartsArea", "VehiclePartsDragger", "DPSDisplay"}) {
        // Asks for each tool's own switch, because the root stays on: GeneratedParts below is
        // active in the hierarchy, which needs its parents to be active.
        EXPECT_FALSE(root.FindChild(tool)->IsActiveSelf()) << tool;
    }
    EXPECT_FLOAT_EQ(root.FindChild("Background")->GetTransform().Position().x, -50);
    EXPECT_TRUE(root.FindChild("GeneratedParts")->IsActiveInHierarchy());
}

} // namespace
} // namespace crowdrig::test

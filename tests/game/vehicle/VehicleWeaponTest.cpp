/*
 * Tests how a cannon's firing follows its multiplier, its placed state and the phase events. The
 * fixture registers a fighter template whose factory logs the game time and a handle for each
 * fighter made, so the tests judge firing from that log instead of from the weapon's internals.
 * Placing the part, setting the multiplier and triggering phase events steer the weapon; ticking
 * the world makes the shots appear. Before a phase starts the fighters are short-lived previews,
 * afterwards real ones.
 */
#include "game/vehicle/VehicleWeapon.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/crowd/CrowdPlayerCore.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/MuzzleSpread.h"
#include "game/vehicle/VehicleParts.h"

#include <gtest/gtest.h>

#include <vector>

namespace crowdrig {
namespace {

/// A lone cannon with base rate 2 that fires a bare fighter template, noting when each is made.
class VehicleWeaponTest : public ::testing::Test {
protected:
    // Holds a handle and not a pointer because a preview fighter may be gone before the log is
    // read; Get() then gives null.
    struct Shot {
        double time;
        Handle<CrowdPlayerCore> member;
    };

    void SetUp() override {
        TweenSystem::Of(world);
        ASSERT_TRUE(GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets").empty());
        // Runs inside the weapon's firing, so the time logged is that of the frame in which the
        // fighter appears.
        const TemplateId fighter = world.Templates().Register("Fighter", [this](World& w) -> SceneObject& {
            SceneObject& member = w.CreateObject("Fighter");
            CrowdPlayerCore& core = member.AddComponent<CrowdPlayerCore>();
            shots.push_back({w.GetTime().gameTime, &core});
            return member;
        });
        SceneObject& object = world.CreateObject("Cannon");
        part = &object.AddComponent<VehicleParts>();
        weapon = &object.AddComponent<VehicleWeapon>();
        VehicleWeapon::Editor editor;
        editor.baseFireRate = 2;
        editor.crowdTemplate = fighter;
        weapon->SetEditorFields(editor);
        // Lets one frame pass with the editor fields in place; the cannon is still unplaced when a
        // test begins.
        world.Tick();
    }

    World world;
    GameWorld::Binding binding{world};
    VehicleParts* part = nullptr;
    VehicleWeapon* weapon = nullptr;
    std::vector<Shot> shots;
};

TEST_F(VehicleWeaponTest, JoinedCannonFiresAtBaseTimesMultiplierPlusAddition) {
    part->SetPlaced(true);
    weapon->SetFireMultiplier(3, 1); // touched by x3 and +1: 2 x 3 + 1 = 7 per second
    EXPECT_FLOAT_EQ(weapon->TotalFireRate(), 7);
    // Even with the latest first shot (0.52 s) and the longest gaps (0.16 s), about 13 shots fit,
    // so the minimum of 10 below leaves room.
    world.TickSeconds(2.5f);
    ASSERT_GE(shots.size(), 10u);
    EXPECT_LE(shots.front().time, 0.5 + 1.0 / 60) << "the first shot comes within the random first delay";
    for (size_t i = 1; i < shots.size(); ++i) {
        // Shots fall on frames, so a gap may exceed 1/7 s by up to one frame: 0.143 to 0.160 s.
        // The lower bound means a late shot is not made up for by a shorter gap after it.
        const double gap = shots[i].time - shots[i - 1].time;
        EXPECT_GE(gap, 1.0 / 7 - 1e-4) << i;
        EXPECT_LE(gap, 1.0 / 7 + 1.0 / 60 + 1e-4) << i;
    }
}

TEST_F(VehicleWeaponTest, AMuzzleSpreadSendsTheFightersOutSideBySideAtAnyRateAndFrameStep) {
    // Single file is the fault: every fighter of a cannon leaving from one point.
    SceneObject& firePos = world.CreateObject("FirePos", &weapon->Owner());
    // Centred on x = 0, so the sign of a fighter's x tells which side of the muzzle it left from.
    firePos.GetTransform().SetLocalPosition({0, 0.5f, 0.8f});
    firePos.AddComponent<MuzzleSpread>().SetHalfWidth(0.4f);
    VehicleWeapon::Editor editor;
    editor.baseFireRate = 2;
    editor.firePos = &firePos;
    editor.crowdTemplate = world.Templates().Find("Fighter");
    weapon->SetEditorFields(editor);
    part->SetPlaced(true);
    struct Case {
        float multiplier; // rate 2 x multiplier
        float frameStep;
    };
    // The rates are 2, 6, 30, 6 and 60 per second. In the last case two shots fall due in every
    // 1/30 s frame, so a spread that moved on once a frame would bunch them.
    const Case cases[] = {{1, 1.0f / 60}, {3, 1.0f / 60}, {15, 1.0f / 60}, {3, 1.0f / 20}, {30, 1.0f / 30}};
    for (const Case& c : cases) {
        weapon->SetFireMultiplier(c.multiplier, 0);
        InGameEvents::Trigger(GameEventType::PhaseStarted); // real fighters: they do not expire
        // Cleared after the new rate and the phase start, so shots from the previous case do not
        // count.
        shots.clear();
        // Six seconds suit the slowest case: at 2 per second, after the first delay, about 11
        // shots fit.
        for (float t = 0; t < 6; t += c.frameStep) {
            world.Tick(c.frameStep);
        }
        ASSERT_GE(shots.size(), 10u);
        int left = 0;
        float stepAside = 0; // from one fighter to the next
        for (size_t i = 0; i < shots.size(); ++i) {
            ASSERT_NE(shots[i].member.Get(), nullptr);
            // Read at the end of the run, which takes it that the bare fighters keep the x they
            // were made at.
            const float x = shots[i].member->GetTransform().Position().x;
            EXPECT_LE(std::abs(x), 0.4f * 1.4f) << "within the muzzle, popped by a new multiplier or not";
            left += x < 0 ? 1 : 0;
            if (i > 0) {
                stepAside += std::abs(x - shots[i - 1].member->GetTransform().Position().x);
            }
        }
        const int count = static_cast<int>(shots.size());
        // Each side must get at least about a quarter: of 12 shots, between 3 and 9 on the left.
        EXPECT_GE(left, count / 4) << "rate " << 2 * c.multiplier << ", step " << c.frameStep;
        EXPECT_LE(left, count - count / 4) << "rate " << 2 * c.multiplier << ", step " << c.frameStep;
        // The side counts alone would accept a long run on the left followed by one on the right;
        // the average step between neighbours rules that out.
        EXPECT_GT(stepAside / static_cast<float>(count - 1), 0.15f)
            << "side by side, not one behind the other: rate " << 2 * c.multiplier << ", step "
            << c.frameStep;
    }
}

TEST_F(VehicleWeaponTest, PreviewFightersLiveThreeSecondsAndRealOnesDoNotExpire) {
    part->SetPlaced(true); // the part's own refresh starts the preview at the base rate
    world.TickSeconds(4.0f);
    ASSERT_GE(shots.size(), 6u);
    const double now = world.GetTime().gameTime;
    for (const Shot& shot : shots) {
        const CrowdPlayerCore* member = shot.member.Get();
        // The millisecond of slack keeps a fighter right at its limit out of the living group.
        // Older ones may be removed already or still present but dead, so a null handle passes.
        if (now - shot.time < 3.0 - 1e-3) {
            ASSERT_NE(member, nullptr);
            EXPECT_FALSE(member->IsDead()) << "fired at " << shot.time;
        } else if (member != nullptr) {
            EXPECT_TRUE(member->IsDead()) << "fired at " << shot.time;
        }
    }

    InGameEvents::Trigger(GameEventType::PhaseStarted);
    const size_t previews = shots.size();
    world.TickSeconds(1.5f);
    ASSERT_GT(shots.size(), previews);
    for (size_t i = previews; i < shots.size(); ++i) {
        ASSERT_NE(shots[i].member.Get(), nullptr);
        // 1.5 s is too short to see a three-second life run out, so the test looks for the
        // scheduled death instead.
        EXPECT_FALSE(shots[i].member->IsCallScheduled(CrowdPlayerCore::DEATH_CALL)) << "a real fighter";
    }
}

TEST_F(VehicleWeaponTest, PhaseEventsStopAndStartTheRealFiring) {
    const GameEventType stops[] = {GameEventType::PhaseEnded, GameEventType::LastPhaseEnded,
                                   GameEventType::EnemyReachDeadArea};
    for (GameEventType stop : stops) {
        // Repeated each round so that every stop event meets a cannon that is placed and firing.
        part->SetPlaced(true);
        InGameEvents::Trigger(GameEventType::PhaseStarted);
        EXPECT_TRUE(weapon->IsFiring());
        InGameEvents::Trigger(stop);
        EXPECT_FALSE(weapon->IsFiring()) << static_cast<int>(stop);
        const size_t before = shots.size();
        // Twice the 0.5 s period of the base rate, long enough for a shot still pending after the
        // stop to show.
        world.TickSeconds(1.0f);
        EXPECT_EQ(shots.size(), before) << static_cast<int>(stop);
    }
    part->SetPlaced(false); // a reset: an unplaced cannon stays silent in the next phase
    InGameEvents::Trigger(GameEventType::PhaseStarted);
    EXPECT_FALSE(weapon->IsFiring());
    EXPECT_FLOAT_EQ(weapon->TotalFireRate(), 0);
}

} // namespace
} // namespace crowdrig

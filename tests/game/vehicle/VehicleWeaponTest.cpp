#include "game/vehicle/VehicleWeapon.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/crowd/CrowdPlayerCore.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/VehicleParts.h"

#include <gtest/gtest.h>

#include <vector>

namespace crowdrig {
namespace {

/// A lone cannon with base rate 2 that fires a bare fighter template, noting when each is made.
class VehicleWeaponTest : public ::testing::Test {
protected:
    struct Shot {
        double time;
        Handle<CrowdPlayerCore> member;
    };

    void SetUp() override {
        InGameEvents::ClearAllChannels();
        GameSetting::Unload();
        TweenSystem::Of(world);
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
        world.Tick();
    }
    void TearDown() override { InGameEvents::ClearAllChannels(); }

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
    world.TickSeconds(2.5f);
    ASSERT_GE(shots.size(), 10u);
    EXPECT_LE(shots.front().time, 0.5 + 1.0 / 60) << "the first shot comes within the random first delay";
    for (size_t i = 1; i < shots.size(); ++i) {
        const double gap = shots[i].time - shots[i - 1].time;
        EXPECT_GE(gap, 1.0 / 7 - 1e-4) << i;
        EXPECT_LE(gap, 1.0 / 7 + 1.0 / 60 + 1e-4) << i;
    }
}

TEST_F(VehicleWeaponTest, PreviewFightersLiveThreeSecondsAndRealOnesDoNotExpire) {
    part->SetPlaced(true); // the part's own refresh starts the preview at the base rate
    world.TickSeconds(4.0f);
    ASSERT_GE(shots.size(), 6u);
    const double now = world.GetTime().gameTime;
    for (const Shot& shot : shots) {
        const CrowdPlayerCore* member = shot.member.Get();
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
        EXPECT_FALSE(shots[i].member->IsCallScheduled(CrowdPlayerCore::DEATH_CALL)) << "a real fighter";
    }
}

TEST_F(VehicleWeaponTest, PhaseEventsStopAndStartTheRealFiring) {
    const GameEventType stops[] = {GameEventType::PhaseEnded, GameEventType::LastPhaseEnded,
                                   GameEventType::EnemyReachDeadArea};
    for (GameEventType stop : stops) {
        part->SetPlaced(true);
        InGameEvents::Trigger(GameEventType::PhaseStarted);
        EXPECT_TRUE(weapon->IsFiring());
        InGameEvents::Trigger(stop);
        EXPECT_FALSE(weapon->IsFiring()) << static_cast<int>(stop);
        const size_t before = shots.size();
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

/*
 * Checks how a battle area picks its content from six template lists, when that content and its
 * enemies become active, and how the enemy count relates to deaths. The fixture registers content
 * templates whose number of enemies identifies the list they came from, and MakeArea wires them
 * into an area with a ground point. The tests follow the area's life: content loads with the area,
 * the enemy count is known after a tick, the level-start event shows the content, and ActivateArea
 * sets the enemies going.
 */
#include "tests/game/battle/BattleTestWorld.h"

#include "game/battle/BattleArea.h"
#include "game/battle/EnemySpawner.h"
#include "game/core/LevelFlags.h"

namespace crowdrig {

/// Sets the tutorial flag the way the game manager does when a level begins.
struct LevelFlagsTestAccess {
    // The flag is first cleared through the removal hook, then set by announcing level 0 if a
    // tutorial is wanted. Both hooks take GameWorld::Current(), so a world must exist when this is
    // called.
    static void SetTutorial(bool tutorial) {
        LevelFlags::OnGameManagerRemoved(*GameWorld::Current());
        if (tutorial) {
            LevelFlags::OnGameManagerCreated(*GameWorld::Current(), 0);
        }
    }
};

namespace test {
namespace {

class BattleAreaTest : public BattleTestWorld {
protected:
    BattleAreaTest() {
        LoadSettings();
        _enemy = world.Templates().Register(
            "TestEnemy", [this](World&) -> SceneObject& { return MakeEnemy(Vec3(0)).Owner(); });
    }
    // This destructor runs before the base class's, so the world is still there when the flag is
    // cleared.
    ~BattleAreaTest() override { LevelFlagsTestAccess::SetTutorial(false); }

    /// A content template named `name` with `enemies` crowd spawners in a row facing -z.
    TemplateId Content(const std::string& name, int enemies) {
        // The builder is stored and runs after this call has returned, so name and enemies are
        // captured by value.
        return world.Templates().Register(name, [this, name, enemies](World& w) -> SceneObject& {
            World::BuildScope scope(w);
            SceneObject& root = w.CreateObject(name);
            for (int i = 0; i < enemies; ++i) {
                SceneObject& marker = w.CreateObject("EnemySpawner", &root);
                // This z of 5 adds to the ground's 10, which is where the 15 expected by the tests
                // comes from. The half turn below makes the enemies face -z.
                marker.GetTransform().SetLocalPosition(Vec3(static_cast<float>(i) * 2, 0, 5));
                marker.GetTransform().SetLocalEulerAngles(Vec3(0, 180, 0));
                auto& spawner = marker.AddComponent<EnemySpawner>();
                // Both kinds use the same enemy, so a spawner yields one enemy in boss and plain
                // areas alike.
                spawner.SetEnemyCrowdTemplate(_enemy);
                spawner.SetEnemyBossTemplate(_enemy);
            }
            return root;
        });
    }

    struct Lists {
        TemplateId normal, tutorial, boss, bossTutorial, creative, bossCreative;
    };
    /// Six one-element lists with 1 to 6 enemies, so the enemy number tells which was loaded.
    Lists SixLists() {
        // A new number per call keeps the template names distinct, as one test calls this
        // repeatedly in the same world.
        const int id = ++_lists;
        const std::string p = "Set" + std::to_string(id) + "_";
        return {Content(p + "Normal", 1),  Content(p + "Tutorial", 2), Content(p + "Boss", 3),
                Content(p + "BossTut", 4), Content(p + "Creative", 5), Content(p + "BossCreative", 6)};
    }

    BattleArea& MakeArea(bool existsBoss, const Lists& lists, TemplateId extraNormal = {}) {
        World::BuildScope scope(world);
        SceneObject& object = world.CreateObject("BattleArea");
        SceneObject& ground = world.CreateObject("Ground", &object);
        ground.GetTransform().SetLocalPosition(Vec3(0, 0, 10));
        auto& area = object.AddComponent<BattleArea>();
        area.SetExistsBoss(existsBoss);
        area.SetGroundTransform(ground);
        std::vector<TemplateId> normal{lists.normal};
        if (extraNormal) {
            normal.push_back(extraNormal);
        }
        area.SetBattleContentTemplates(normal);
        area.SetBattleContentTemplatesTutorial({lists.tutorial});
        area.SetBossBattleContentTemplates({lists.boss});
        area.SetBossBattleContentTemplatesTutorial({lists.bossTutorial});
        // The creative lists hold a second entry with another enemy count, so choosing that one
        // shows up as 1 instead of 5, or 3 instead of 6.
        area.SetBattleContentTemplatesCreative({lists.creative, lists.normal});
        area.SetBossBattleContentTemplatesCreative({lists.bossCreative, lists.boss});
        return area;
    }

    TemplateId _enemy;
    int _lists = 0;
};

TEST_F(BattleAreaTest, ContentIsChosenByBuildThenLevelKind) {
    struct Case {
        const char* intent;
        bool creative;
        bool tutorial;
        bool boss;
        int expectedEnemies; // which list the content came from
    };
    const Case cases[] = {
        {"normal level, plain area", false, false, false, 1},
        {"normal level, boss area", false, false, true, 3},
        {"tutorial, plain area", false, true, false, 2},
        {"tutorial boss area: the tutorial boss list, not the normal one", false, true, true, 4},
        {"creative build: first creative element, even on the tutorial", true, true, false, 5},
        {"creative boss area", true, false, true, 6},
    };
    for (const Case& c : cases) {
        EditSettings("GeneralSetting", [&](nlohmann::json& j) { j["_isCreative"] = c.creative; });
        LevelFlagsTestAccess::SetTutorial(c.tutorial);
        // If the creative pick were an even random choice of two, a single run would pass half the
        // time, but four in a row just one time in sixteen.
        for (int repeat = 0; repeat < 4; ++repeat) {
            BattleArea& area = MakeArea(c.boss, SixLists());
            world.Tick();
            EXPECT_EQ(area.EnemyNum(), c.expectedEnemies) << c.intent;
            world.Remove(area.Owner());
            world.Tick();
        }
    }
}

TEST_F(BattleAreaTest, ContentLoadsHiddenAtTheGroundAndEnemiesWakeOnlyWithTheArea) {
    EventLog log;
    const Lists lists = SixLists();
    BattleArea& area = MakeArea(false, lists, Content("Three", 3));
    SceneObject* content = area.LoadedContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetTransform().LocalPosition(), Vec3(0, 0, 10)) << "placed on the ground point";
    EXPECT_EQ(area.EnemyNum(), 0) << "enemies are known one frame after loading";
    EXPECT_TRUE(content->IsActiveSelf()) << "active for that frame";

    world.Tick();
    const int count = area.EnemyNum();
    // The normal list holds a one-enemy and a three-enemy entry here, and either may be chosen.
    EXPECT_TRUE(count == 1 || count == 3);
    EXPECT_FALSE(content->IsActiveSelf()) << "hidden until the level starts";
    const Vec3 spawned = area.Enemies().front()->GetTransform().Position();
    EXPECT_NEAR(spawned.z, 15, 1e-4f) << "at the spawner, inside the content";
    EXPECT_NEAR(area.Enemies().front()->GetTransform().Forward().z, -1, 1e-4f) << "facing the spawner's way";

    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    EXPECT_TRUE(content->IsActiveSelf());
    world.TickSeconds(0.5f);
    for (const Handle<EnemyCore>& enemy : area.Enemies()) {
        EXPECT_TRUE(enemy->IsInvincible()) << "shown, still waiting for its phase";
        EXPECT_NEAR(enemy->GetTransform().Position().z, 15, 1e-4f);
    }

    area.ActivateArea();
    world.TickSeconds(0.5f);
    for (const Handle<EnemyCore>& enemy : area.Enemies()) {
        EXPECT_FALSE(enemy->IsInvincible());
        // The enemies face -z, so moving forward takes them below their starting z of 15.
        EXPECT_LT(enemy->GetTransform().Position().z, 15);
    }
}

TEST_F(BattleAreaTest, EnemyNumIsWhatTheStageCountsDeathsAgainst) {
    EventLog log;
    const Lists lists = SixLists();
    BattleArea& area = MakeArea(true, lists); // three enemies
    world.Tick();
    ASSERT_EQ(area.EnemyNum(), 3);
    area.ActivateArea();
    world.Tick();
    for (const Handle<EnemyCore>& enemy : area.Enemies()) {
        enemy->ApplyDamage(1000);
        enemy->Death();
    }
    world.TickSeconds(0.1f);
    // Damage and Death() are both applied to each enemy, yet three events are expected, so an
    // enemy that reported its death twice would fail this.
    EXPECT_EQ(log.Count(GameEventType::EnemyDeath), area.EnemyNum());
}

} // namespace
} // namespace test
} // namespace crowdrig

/*
 * Checks an enemy's life from spawn to death: health and model scale, running, being struck,
 * reaching the dead area, striking back and the ragdoll push. Most tests follow one order: fix the
 * health range, build the enemy, Settle, call StartAction, then cause something and tick. Damage
 * arrives in two ways, through a Strike that physics has to report or through a direct ApplyDamage
 * call, and only the first is shown to depend on StartAction. Bus events are counted by an
 * EventLog that is created before the action starts.
 */
#include "tests/game/battle/BattleTestWorld.h"

#include "game/battle/RagdollActivator.h"

#include <set>

namespace crowdrig::test {
namespace {

class EnemyTest : public BattleTestWorld {
protected:
    // GoogleTest builds a new fixture for each test, so a health range set in one test does not
    // carry over to the next.
    EnemyTest() { LoadSettings(); }
    /// Lets new components start and the physics see where things are.
    void Settle() { world.TickSeconds(0.05f); }
};

TEST_F(EnemyTest, HealthIsDrawnFromTheTypeRangeWithBothEndsIncluded) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {
        {3, 3}, // a range of one value always gives it
        {1, 5}, // every value of the range occurs
    };
    for (const Case& c : cases) {
        SetCrowdHealthRange(c.min, c.max);
        std::set<int> seen;
        // Sixty draws make a missed value very unlikely. If the five values of {1, 5} are equally
        // likely, one given value is missed with a chance of 0.8^60, about 1.5 in a million.
        for (int i = 0; i < 60; ++i) {
            EnemyCore& enemy = MakeEnemy(Vec3(static_cast<float>(i) * 3, 0, 0));
            Settle();
            seen.insert(enemy.Health()->CurrentHealth);
            // A new enemy starts at full health, so the drawn number must be its maximum as well.
            EXPECT_EQ(enemy.Health()->CurrentHealth, enemy.Health()->MaxHealth());
        }
        std::set<int> expected;
        for (int v = c.min; v <= c.max; ++v) {
            expected.insert(v);
        }
        // Comparing whole sets catches both kinds of error: a value that never occurs, and one
        // outside the range such as 0 or 6 for {1, 5}.
        EXPECT_EQ(seen, expected) << "range [" << c.min << ", " << c.max << "]";
    }
}

// The scale is a linear blend by remaining health. With 2 of 4 points left it is 0.5 + (1 - 0.5) *
// 2 / 4 = 0.75, and with none left it is the corpse scale of 0.5 set in MakeEnemy.
TEST_F(EnemyTest, ModelScaleFollowsHealthFromDefaultToCorpseSize) {
    SetCrowdHealthRange(4, 4);
    EnemyCore& enemy = MakeEnemy(Vec3(0));
    Settle();
    // The expected numbers below hold only for a default scale of 1, so the test stops here if
    // that differs.
    ASSERT_EQ(enemy.DefaultCharScale(), Vec3(1));
    enemy.ApplyDamage(2);
    EXPECT_NEAR(enemy.CharModels()->GetTransform().LocalScale().x, 0.75f, 1e-5f) << "half-way from 0.5 to 1";
    // Five points against the two that remain: the health stops at 0, and the scale stops at 0.5
    // instead of shrinking further.
    enemy.ApplyDamage(5);
    EXPECT_EQ(enemy.Health()->CurrentHealth, 0) << "never below zero";
    EXPECT_NEAR(enemy.CharModels()->GetTransform().LocalScale().y, 0.5f, 1e-5f);
}

TEST_F(EnemyTest, OneModelVariantIsShown) {
    EnemyCore& enemy = MakeEnemy(Vec3(0));
    Settle();
    int active = 0;
    for (SceneObject* model : enemy.CharModels()->Children()) {
        // Counts each variant's own flag. Which of the two is shown is left open, since the test
        // only needs exactly one.
        active += model->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 1);
}

TEST_F(EnemyTest, StrikesHurtOnlyBetweenActivationAndTheDeadArea) {
    SetCrowdHealthRange(5, 5);
    struct Case {
        const char* intent;
        bool activate;
        bool deadAreaReached;
        int healthAfterStrike;
    };
    const Case cases[] = {
        {"waiting for its phase (a preview fighter's strike)", false, false, 5},
        {"active", true, false, 4},
        {"stopped after an enemy reached the dead area", true, true, 5},
    };
    // All cases share one world and one spot, so each must clear up after itself.
    for (const Case& c : cases) {
        EnemyCore& enemy = MakeEnemy(Vec3(0));
        Settle();
        if (c.activate) {
            enemy.StartAction();
        }
        if (c.deadAreaReached) {
            // Raised straight on the bus, so the case needs no dead area object; the enemy reacts
            // to the event itself.
            InGameEvents::Trigger(GameEventType::EnemyReachDeadArea);
        }
        SceneObject& strike = Strike(enemy.GetTransform().Position());
        Settle();
        EXPECT_EQ(enemy.Health()->CurrentHealth, c.healthAfterStrike) << c.intent;
        // Movement follows the same window as damage: on after StartAction, off again once the
        // dead area has been reached.
        EXPECT_EQ(enemy.Movement()->EnableMovement, c.activate && !c.deadAreaReached) << c.intent;
        world.Remove(enemy.Owner());
        world.Remove(strike);
        // The tick lets the removals take effect before the next enemy is built at the origin,
        // where a leftover strike would overlap it and cost it a point.
        world.Tick();
    }
}

TEST_F(EnemyTest, TwoOverlappingStrikeWindowsCountAsTwoHits) {
    SetCrowdHealthRange(5, 5);
    EnemyCore& enemy = MakeEnemy(Vec3(0));
    Settle();
    enemy.StartAction();
    Strike(enemy.GetTransform().Position());
    // A shift of 0.1 is far less than the two radii together, 0.4 + 0.3, so both spheres overlap
    // the capsule in the same step. Each takes its own point, 5 - 2 = 3, which rules out a pause
    // in damage after the first hit.
    Strike(enemy.GetTransform().Position() + Vec3(0.1f, 0, 0));
    Settle();
    EXPECT_EQ(enemy.Health()->CurrentHealth, 3);
}

TEST_F(EnemyTest, ActiveEnemyRunsStraightAlongItsForwardAtItsTypeSpeed) {
    EnemyCore& enemy = MakeEnemy(Vec3(0));
    enemy.GetTransform().LookAt(Vec3(0, 0, -1)); // toward the player
    Settle();
    const Vec3 start = enemy.GetTransform().Position();
    enemy.StartAction();
    world.TickSeconds(1.0f);
    const Vec3 moved = enemy.GetTransform().Position() - start;
    // Read from the loaded settings, so the test still holds when the shipped speed is changed.
    // The tolerance of 5% leaves room for frame steps in the one-second run.
    const float speed = GameSetting::Character().CrowdEnemyMoveSpeed;
    EXPECT_NEAR(moved.z, -speed, speed * 0.05f);
    EXPECT_NEAR(moved.x, 0, 1e-4f);
    EXPECT_TRUE(enemy.Movement()->IsRunning);
}

TEST_F(EnemyTest, TheDeadAreaFiresOnceAndStopsEveryEnemy) {
    EventLog log;
    SceneObject& line = world.CreateObject("DeadArea");
    line.SetTag(std::string(TagName::DEAD_AREA));
    line.GetTransform().SetPosition(Vec3(0, 0.5f, -2));
    auto& volume = line.AddComponent<BoxCollider>();
    // Centred at z = -2 and 0.5 deep, the box has its near face at z = -1.75. Its width of 20
    // spans both lanes, at x = 0 and x = 3.
    volume.SetSize(Vec3(20, 2, 0.5f));
    volume.SetTrigger(true);
    EnemyCore& first = MakeEnemy(Vec3(0, 0, 0));
    EnemyCore& second = MakeEnemy(Vec3(3, 0, 0.5f));
    for (EnemyCore* enemy : {&first, &second}) {
        // Each enemy looks at a point straight ahead of itself, which keeps the lanes parallel. A
        // common target would make them converge.
        enemy->GetTransform().LookAt(enemy->GetTransform().Position() + Vec3(0, 0, -1));
    }
    Settle();
    first.StartAction();
    second.StartAction();
    world.TickSeconds(3.0f);
    EXPECT_EQ(log.Count(GameEventType::EnemyReachDeadArea), 1);
    // The area switches its own volume off after the first arrival, so a later enemy cannot set it
    // off again.
    EXPECT_FALSE(volume.IsEnabled());
    EXPECT_FALSE(second.Movement()->EnableMovement);
    // The stopped enemy can no longer be hurt, which matches the dead area case of the strike test
    // above.
    EXPECT_TRUE(second.IsInvincible());
    EXPECT_GT(second.GetTransform().Position().z, -2.5f) << "the second enemy stopped where it was";
}

TEST_F(EnemyTest, DeathRaisesEnemyDeathOnTheNextFrameOnce) {
    SetCrowdHealthRange(1, 1);
    EventLog log;
    EnemyCore& enemy = MakeEnemy(Vec3(0));
    Settle();
    enemy.StartAction();
    enemy.ApplyDamage(1);
    enemy.Death();
    // The second call comes before the event has gone out, so a repeat within the same frame must
    // not queue another one.
    enemy.Death();
    EXPECT_EQ(log.Count(GameEventType::EnemyDeath), 0) << "not in the frame of the death";
    EXPECT_TRUE(enemy.IsDead());
    // The target area closes at once, while the event waits for the next frame.
    EXPECT_FALSE(enemy.TargetArea()->Owner().IsActiveSelf()) << "crowd members re-target";
    world.Tick();
    EXPECT_EQ(log.Count(GameEventType::EnemyDeath), 1);
    world.TickSeconds(0.5f);
    EXPECT_EQ(log.Count(GameEventType::EnemyDeath), 1);
    // An ASSERT, because front() on an empty list is undefined. One death gives one pulse, even
    // after two Death calls.
    ASSERT_EQ(haptics->Played().size(), 1u);
    EXPECT_EQ(haptics->Played().front(), HapticPulse::LightImpact);
}

TEST_F(EnemyTest, AStrikeThatEmptiesHealthKillsAndIsCountedOnce) {
    SetCrowdHealthRange(1, 1);
    EventLog log;
    EnemyCore& enemy = MakeEnemy(Vec3(0));
    Settle();
    enemy.StartAction();
    Strike(enemy.GetTransform().Position());
    // Both strikes sit on the same spot and arrive in the same step, so the second one meets an
    // enemy whose single point is already gone.
    Strike(enemy.GetTransform().Position());
    world.TickSeconds(0.2f);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(log.Count(GameEventType::EnemyDeath), 1);
}

// The two checks bracket the closing time: still open at 0.15 s, closed at 0.15 + 0.1 = 0.25 s.
// The blow is opened by calling OnAttack directly, so no attack has to play.
TEST_F(EnemyTest, TheBlowOpensTheAttackAreaForAFifthOfASecond) {
    EnemyCore& enemy = MakeEnemy(Vec3(0));
    Settle();
    EXPECT_FALSE(enemy.AttackArea()->IsActiveSelf()) << "closed outside a strike";
    enemy.OnAttack();
    EXPECT_TRUE(enemy.AttackArea()->IsActiveSelf());
    world.TickSeconds(0.15f);
    EXPECT_TRUE(enemy.AttackArea()->IsActiveSelf());
    world.TickSeconds(0.1f);
    EXPECT_FALSE(enemy.AttackArea()->IsActiveSelf());
}

// The force is (0, 5, 0) and each axis may differ from it by up to 1, so y lies in 4 to 6 and x
// and z in -1 to 1.
TEST_F(EnemyTest, RagdollPushGivesEachBodyItsOwnVelocityWithinOneOfTheForce) {
    SceneObject& model = world.CreateObject("Model");
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 6; ++i) {
        SceneObject& bone = world.CreateObject("Bone", &model);
        bone.GetTransform().SetLocalPosition(Vec3(0, static_cast<float>(i), 0));
        bodies.push_back(&bone.AddComponent<RigidBody>());
        // Bodies start kinematic, so the check after Activate shows that the ragdoll released
        // them.
        bodies.back()->SetKinematic(true);
    }
    SceneObject& excluded = world.CreateObject("Weapon", &model);
    excluded.SetTag("Weapon");
    RigidBody& weapon = excluded.AddComponent<RigidBody>();
    weapon.SetKinematic(true);
    auto& ragdoll = model.AddComponent<RagdollActivator>();
    ragdoll.SetExcludeTags({"Weapon"});

    ragdoll.Activate(Vec3(0, 5, 0));
    std::set<float> ys;
    for (RigidBody* body : bodies) {
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_GE(body->Velocity().y, 4.0f);
        EXPECT_LE(body->Velocity().y, 6.0f);
        EXPECT_LE(std::abs(body->Velocity().x), 1.0f);
        EXPECT_LE(std::abs(body->Velocity().z), 1.0f);
        ys.insert(body->Velocity().y);
    }
    // The bounds alone would also pass if all bodies shared one velocity, so at least two
    // different y values are required.
    EXPECT_GT(ys.size(), 1u) << "each body draws its own";
    EXPECT_TRUE(weapon.IsKinematic()) << "excluded by tag";

    ragdoll.Freeze();
    EXPECT_TRUE(bodies.front()->IsKinematic());
}

} // namespace
} // namespace crowdrig::test

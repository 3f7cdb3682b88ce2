/*
 * Runs crowd members through simulated time and checks how they move, pick targets, strike, take
 * damage and die. A typical test builds enemies and members with the fixture's helpers, starts
 * them with StartAction, advances the world by ticks and then reads position, target, health or
 * active state. Control reaches a member in three ways: physics contacts met while running, events
 * triggered on InGameEvents, and direct calls such as Death or DestroyWithLifetime. Tests that
 * loop over a table build fresh objects for each row, and most clear them out before the next one
 * so that rows do not meet.
 */
#include "CrowdFixture.h"

#include "engine/physics/BoxCollider.h"

#include <set>
#include <vector>

namespace crowdrig {
namespace {

class CrowdPlayer : public CrowdFixture {
protected:
    /// `count` small members in a row, started on `phase` and all aimed at its first enemy.
    std::vector<CrowdPlayerCore*> MembersAimedAtTheFirst(int count, std::vector<Handle<EnemyCore>>& phase) {
        // The members stand one unit apart along x, so they begin at different places but share
        // the same phase list. The list needs at least one enemy, because its first entry is read
        // without a check.
        std::vector<CrowdPlayerCore*> members;
        for (int i = 0; i < count; ++i) {
            CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Small, {i * 1.0f, 0, 0});
            member.StartAction(&phase);
            members.push_back(&member);
        }
        // Targets are assigned after this tick, so the assignment replaces whatever a member may
        // have picked up while the tick ran. All members therefore leave this helper aimed at the
        // same enemy.
        world.Tick();
        for (CrowdPlayerCore* member : members) {
            member->Movement()->SetTarget(phase[0]->TargetArea());
        }
        return members;
    }
};

TEST_F(CrowdPlayer, RunsStraightAheadOnlyOnceStarted) {
    CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Small);
    Transform& transform = member.GetTransform();
    // Half a second passes without StartAction. A member that ran on creation would have left the
    // origin by now, and the exact comparison below would show it.
    world.TickSeconds(0.5f);
    EXPECT_EQ(transform.Position(), Vec3(0)) << "a created member waits for StartAction";

    transform.SetRotation(QuatFromEuler({0, 90, 0})); // fired toward +x
    member.StartAction(nullptr);
    world.TickSeconds(1.0f);
    const float speed = GameSetting::Character().CrowdPlayerMoveSpeed;
    // One second at `speed` units per second should give x = speed. The tolerance of two fixed
    // steps absorbs the steps at the start and end of the run, while z must stay near 0 because
    // the turn points the run fully along +x.
    EXPECT_NEAR(transform.Position().x, speed, speed * Time::FIXED_STEP * 2);
    EXPECT_NEAR(transform.Position().z, 0, 1e-3f);
}

// A member keeps its step while its heading stays the same: every turn, even back to a heading
// it had before, must show in the very next step.
TEST_F(CrowdPlayer, ATurnedMemberRunsAlongItsNewHeadingFromTheNextStep) {
    const float speed = GameSetting::Character().CrowdPlayerMoveSpeed;
    // The same run is repeated with short and long frames, because the turn has to take effect at
    // the next fixed step however the frames divide the time.
    for (const float frame : {1.0f / 60, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "frames of " << frame << " s");
        CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Small);
        Transform& transform = member.GetTransform();
        member.StartAction(nullptr);
        world.TickSeconds(0.5f, frame); // along +z
        // The position is copied, not referenced, so it stays the baseline for both axes while the
        // transform moves on.
        const Vec3 turnedAt = transform.Position();
        transform.SetRotation(QuatFromEuler({0, 90, 0}));
        world.TickSeconds(0.1f, frame);
        // A body moves where the step before sent it, so one step along +z may still land.
        const float oneStep = speed * Time::FIXED_STEP;
        EXPECT_LE(transform.Position().z - turnedAt.z, oneStep * 1.01f) << "it turned at once";
        // In 0.1 s the member could cover speed * 0.1 along +x. Two steps are allowed for the
        // change of heading, and the extra 0.01 of a step leaves room for rounding.
        EXPECT_GT(transform.Position().x - turnedAt.x, speed * 0.1f - oneStep * 2.01f);
        world.TickSeconds(0.4f, frame);
        transform.SetRotation(QUAT_IDENTITY); // back to the first heading
        world.TickSeconds(0.5f, frame);
        // The +x leg lasts 0.1 + 0.4 = 0.5 s, which gives x = speed * 0.5. The two +z legs last
        // 0.5 s each, which gives z = speed * 1.0. A step kept from an old heading would move
        // distance from one axis to the other.
        EXPECT_NEAR(transform.Position().x, speed * 0.5f, oneStep * 2);
        EXPECT_NEAR(transform.Position().z, speed * 1.0f, oneStep * 2);
        world.Remove(member.Owner());
        world.Tick(frame);
    }
}

TEST_F(CrowdPlayer, AMemberFiredAboveTheRoadDropsOntoItAndReachesALowTargetArea) {
    // The muzzle is a metre up; the target area sits low in front of the enemy's legs.
    AddGround(0, -10, 40);
    // The enemy is four units ahead with a target area of radius 0.45, so a member still at muzzle
    // height would pass over it. Dropping to the road is what brings the member into the area.
    EnemyCore& enemy = MakeEnemy({0, 0, 4}, 0.45f);
    CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Small, {0, 1.05f, 0});
    member.StartAction(nullptr);
    world.TickSeconds(1.0f);
    EXPECT_EQ(member.GetTransform().Position().y, 0) << "on the road, not below it";
    // No phase list was given to StartAction, so this target can only have come from entering the
    // area during the run.
    EXPECT_EQ(TargetOf(member), enemy.TargetArea());
}

TEST_F(CrowdPlayer, AFiredMemberFallsOntoTheStageUnderItAndFollowsItsHeight) {
    struct Case {
        const char* what;
        float firedAt;      // height of the muzzle
        float stageHeight;  // of the stage under the muzzle
        float aheadHeight;  // of the stage from 3 units ahead on (the same: flat)
        float expectedLand; // where it stands after 1.5 s
        float frameStep;
    };
    // Each row is one fall or height change. The first two differ only in frame length, the next
    // two move the stage away from height 0, the step and drop rows change height three units
    // ahead, and the last row uses NAN to mean that there is no stage.
    const Case cases[] = {
        {"flat at 0", 1.0f, 0, 0, 0, 1.0f / 60},
        {"flat at 0, coarse frames", 1.0f, 0, 0, 0, 0.1f},
        {"a raised stage", 3.5f, 2.5f, 2.5f, 2.5f, 1.0f / 60},
        {"a stage below 0", 0.5f, -1.5f, -1.5f, -1.5f, 1.0f / 60},
        {"running onto a small step up", 0, 0, 0.3f, 0.3f, 1.0f / 60},
        {"running off a drop", 0, 0, -2.0f, -2.0f, 1.0f / 60},
        {"no stage at all: keeps its height", 1.0f, NAN, NAN, 1.0f, 1.0f / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& stage = world.CreateObject("Stage");
        // NAN compares unequal to everything, itself included, so the test for a missing stage has
        // to go through isnan.
        if (!std::isnan(c.stageHeight)) {
            AddGround(c.stageHeight, -2, 3, &stage);
            AddGround(c.aheadHeight, 3, 40, &stage);
        }
        CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Small, {0, c.firedAt, 0});
        member.StartAction(nullptr);
        float lowest = c.firedAt;
        // A value of -1 means not landed yet. The loop stores the first moment at which the height
        // is within 1e-4 of the stage and then leaves it alone. Without a stage the comparison
        // with NAN is false each time, so the value stays -1.
        float landedAt = -1;
        for (float t = 0; t < 1.5f; t += c.frameStep) {
            world.Tick(c.frameStep);
            const float y = member.GetTransform().Position().y;
            lowest = std::min(lowest, y);
            if (landedAt < 0 && std::abs(y - c.stageHeight) < 1e-4f) {
                // `t` is the time at the start of the frame, and the height was read after the
                // tick, so one frame is added. With 0.1 s frames a landing at 0.45 s is first seen
                // at the frame end, around 0.5 s, which still fits the limit below.
                landedAt = t + c.frameStep;
            }
        }
        EXPECT_NEAR(member.GetTransform().Position().y, c.expectedLand, 1e-4f);
        // The lower of the two heights is the floor for the whole run. For the step up, the member
        // starts at 0 and ends at 0.3, so the limit is 0. For the stage below 0 it is -1.5.
        EXPECT_GE(lowest, std::min(c.expectedLand, c.firedAt) - 1e-4f) << "never below the stage";
        // This picks the rows with a fall of exactly one metre: 1 - 0 in both flat rows and 3.5 -
        // 2.5 for the raised stage. The values are exact in binary, so == is reliable here. The
        // NAN row compares false and skips the timing check.
        if (c.firedAt - c.stageHeight == 1.0f) {
            // A metre's fall under gravity takes 0.45 s, not the blink of a fixed fast speed.
            EXPECT_GT(landedAt, 0.35f);
            EXPECT_LT(landedAt, 0.6f);
        }
        // Member and stage are both removed, and a tick is run, before the next row puts its own
        // stage at another height in the same place.
        world.Remove(member.Owner());
        world.Remove(stage);
        world.Tick();
    }
}

TEST_F(CrowdPlayer, LocksOntoTheFirstTargetAreaEnteredAndKeepsIt) {
    // The near area is entered first; the far, huge one a few steps later while steering.
    EnemyCore& near = MakeEnemy({0, 0, 3}, 1.5f);
    // The far area reaches back to about z = 20 - 17.5 = 2.5, while the near one begins at about z
    // = 3 - 1.5 = 1.5. A member running along +z therefore meets the near area first and is still
    // heading forward when it crosses into the far one.
    EnemyCore& far = MakeEnemy({0, 0, 20}, 17.5f);
    // Starting half a unit to the side means that running straight on would not lead to the
    // enemy's centre, so the steering has something to correct.
    CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Small, {0.5f, 0, 0});
    member.StartAction(nullptr);
    world.TickSeconds(0.3f);
    ASSERT_EQ(TargetOf(member), near.TargetArea());
    world.TickSeconds(1.0f);
    EXPECT_LT(glm::distance(member.GetTransform().Position(), far.GetTransform().Position()), 17.5f)
        << "the member is inside the far area too";
    EXPECT_EQ(TargetOf(member), near.TargetArea());
    // Steering turned it toward the near enemy, about which it now circles.
    EXPECT_LT(glm::distance(member.GetTransform().Position(), near.GetTransform().Position()), 1.0f);
}

TEST_F(CrowdPlayer, RetargetsOnEnemyDeathToALivingEnemyOfThePhase) {
    std::vector<Handle<EnemyCore>> phase;
    for (int i = 0; i < 4; ++i) {
        phase.emplace_back(MakeEnemy({i * 10.0f, 0, 30}));
    }
    // One of the 24 members becomes the bystander, which leaves 23 to choose among three living
    // enemies. That is plenty for each enemy to be chosen at least once if the choice is spread.
    const std::vector<CrowdPlayerCore*> members = MembersAimedAtTheFirst(24, phase);
    CrowdPlayerCore& bystander = *members.back(); // aims at a living enemy throughout
    bystander.Movement()->SetTarget(phase[3]->TargetArea());

    phase[0]->Death();
    world.Tick();
    world.Tick(); // EnemyDeath comes one frame after the death
    std::set<Transform*> chosen;
    for (CrowdPlayerCore* member : members) {
        if (member == &bystander) {
            continue;
        }
        Transform* target = TargetOf(*member);
        ASSERT_NE(target, nullptr);
        EXPECT_NE(target, phase[0]->TargetArea());
        chosen.insert(target);
    }
    EXPECT_EQ(chosen.size(), 3u) << "the new targets are spread over the three living enemies";
    EXPECT_EQ(TargetOf(bystander), phase[3]->TargetArea()) << "a living target is kept";

    // With every enemy dead the old target stays.
    CrowdPlayerCore& last = *members.front();
    // This member is aimed at an enemy that is about to die along with the others still alive. The
    // loop starts at 1 because enemy 0 is already dead, so afterwards no candidate is left and the
    // target has to stay as it is.
    last.Movement()->SetTarget(phase[1]->TargetArea());
    for (int i = 1; i < 4; ++i) {
        phase[static_cast<size_t>(i)]->Death();
    }
    world.TickSeconds(0.1f);
    EXPECT_EQ(TargetOf(last), phase[1]->TargetArea());
}

TEST_F(CrowdPlayer, ARetargetPicksOnlyLivingEnemiesWhereverTheDeadStandInTheList) {
    struct Case {
        const char* what;
        // Entry 0 is true in every row, because all members aim at enemy 0 and its death is what
        // makes them choose again.
        std::vector<bool> dead; // per enemy of the phase, in list order; enemy 0 is the old target
    };
    const Case cases[] = {
        {"the dead first", {true, true, true, false, false}},
        {"dead and living interleaved", {true, false, true, false, true}},
        {"the dead last", {true, false, false, true, true}},
        {"one living enemy left", {true, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Handle<EnemyCore>> phase;
        std::set<Transform*> living;
        for (size_t i = 0; i < c.dead.size(); ++i) {
            EnemyCore& enemy = MakeEnemy({static_cast<float>(i) * 10.0f, 0, 30});
            phase.emplace_back(enemy);
            if (!c.dead[i]) {
                living.insert(enemy.TargetArea());
            }
        }
        // At most two enemies stay alive in a row, so 30 members give each of them many chances to
        // be picked.
        const std::vector<CrowdPlayerCore*> members = MembersAimedAtTheFirst(30, phase);
        // All deaths of the row happen before the next tick. When the members come to choose,
        // every enemy marked dead is already dead, so none of them is a valid pick.
        for (size_t i = 0; i < c.dead.size(); ++i) {
            if (c.dead[i]) {
                phase[i]->Death();
            }
        }
        world.Tick();
        world.Tick();
        std::set<Transform*> chosen;
        for (CrowdPlayerCore* member : members) {
            Transform* target = TargetOf(*member);
            EXPECT_EQ(living.count(target), 1u) << "a member took a dead enemy's area";
            chosen.insert(target);
            world.Remove(member->Owner());
        }
        // Comparing whole sets checks both directions: a dead enemy's area would add an entry to
        // `chosen`, and a living enemy that nobody picked would be missing from it.
        EXPECT_EQ(chosen, living) << "every living enemy can be picked";
        for (const Handle<EnemyCore>& enemy : phase) {
            world.Remove(enemy->Owner());
        }
        world.Tick();
    }
}

TEST_F(CrowdPlayer, AnInactiveMemberIgnoresTheBus) {
    std::vector<Handle<EnemyCore>> phase{MakeEnemy({0, 0, 30}), MakeEnemy({5, 0, 30})};
    CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Small);
    member.StartAction(&phase);
    world.Tick();
    member.Movement()->SetTarget(phase[0]->TargetArea());
    // The member is switched off before the death. The second enemy is alive, so an active member
    // would have moved its target there, and the PhaseEnded event further down would have killed
    // it.
    member.Owner().SetActive(false);
    phase[0]->Death();
    world.TickSeconds(0.1f);
    InGameEvents::Trigger(GameEventType::PhaseEnded);
    EXPECT_EQ(TargetOf(member), phase[0]->TargetArea());
    EXPECT_FALSE(member.IsDead());
}

TEST_F(CrowdPlayer, EveryPhaseEventKillsTheMembersOnTheField) {
    const GameEventType rows[] = {GameEventType::PhaseStarted, GameEventType::PhaseEnded,
                                  GameEventType::LastPhaseEnded};
    for (GameEventType event : rows) {
        SCOPED_TRACE(static_cast<int>(event));
        CrowdPlayerCore& a = MakeMember(CrowdPlayerType::Small);
        CrowdPlayerCore& b = MakeMember(CrowdPlayerType::Big, {2, 0, 0});
        a.StartAction(nullptr);
        b.StartAction(nullptr);
        world.Tick();
        InGameEvents::Trigger(GameEventType::EnemyDeath); // not a phase event: nobody dies
        EXPECT_FALSE(a.IsDead());
        InGameEvents::Trigger(event);
        for (CrowdPlayerCore* m : {&a, &b}) {
            EXPECT_TRUE(m->IsDead());
            EXPECT_FALSE(m->Movement()->EnableMovement());
            EXPECT_FALSE(m->CharCollider()->IsEnabled());
        }
        // The wait is longer than the 2 s a dead member remains on the field, so the pair from
        // this row is gone or parked before the next pair is made at the same positions.
        world.TickSeconds(2.1f);
    }
}

TEST_F(CrowdPlayer, DeathGrowsTheModelsThenHidesThemAndLaterRemovesOrParksTheMember) {
    struct Row {
        bool levelStarted;
        bool removed; // else: kept, inactive and reset
    };
    const Row rows[] = {
        {false, true}, // a preview fighter of the build half goes for good
        {true, false}, // a fighter of a started level stays, parked, until the scene reloads
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.levelStarted);
        LevelFlagsTestAccess::SetLevelStarted(row.levelStarted);
        CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Big);
        // The handle becomes empty when the member is removed, whereas the plain reference would
        // dangle. Whether the member still exists is therefore asked through the handle.
        Handle<CrowdPlayerCore> handle = member;
        member.StartAction(nullptr);
        world.Tick();
        // A big member has four points, so this leaves 4 - 2 = 2. The later check against
        // MaxHealth shows that parking restores the lost points.
        member.ApplyDamage(2);
        EXPECT_EQ(member.Health()->CurrentHealth(), 2) << "ApplyDamage alone does not kill";
        SceneObject& models = *member.CharModels();
        member.Death();
        member.Death(); // again: nothing more
        // The waits add up along the death sequence: 0.1 s is in the middle of the growth, 0.2 s
        // is its end with the models hidden, 1.95 s is just before the final step and 2.05 s just
        // after it.
        world.TickSeconds(0.1f);
        EXPECT_GT(models.GetTransform().LocalScale().x, 1.1f);
        EXPECT_TRUE(models.IsActiveSelf());
        world.TickSeconds(0.1f);
        EXPECT_NEAR(models.GetTransform().LocalScale().x, CrowdPlayerCore::DEATH_SCALE, 1e-4f);
        EXPECT_FALSE(models.IsActiveSelf());
        world.TickSeconds(1.75f);
        ASSERT_TRUE(handle) << "nothing happens before 2 s";
        EXPECT_TRUE(member.Owner().IsActiveSelf());
        world.TickSeconds(0.1f);
        if (row.removed) {
            EXPECT_FALSE(handle);
            // The member is gone in this row, so `member` and `models` must not be touched again.
            // The checks below apply to a parked member only.
            continue;
        }
        ASSERT_TRUE(handle);
        EXPECT_FALSE(member.Owner().IsActiveSelf());
        EXPECT_FALSE(member.IsDead());
        EXPECT_EQ(member.Health()->CurrentHealth(), member.Health()->MaxHealth());
        // The models report their own active flag, which is on again even though the owner above
        // them is inactive. A member switched back on would thus be visible, unhurt and able to
        // collide.
        EXPECT_TRUE(models.IsActiveSelf());
        EXPECT_TRUE(member.CharCollider()->IsEnabled());
    }
}

TEST_F(CrowdPlayer, APreviewDiesAfterItsLifetimeOrAtThePhaseStartIfThatComesFirst) {
    CrowdPlayerCore& timed = MakeMember(CrowdPlayerType::Small);
    CrowdPlayerCore& early = MakeMember(CrowdPlayerType::Small, {2, 0, 0});
    Handle<CrowdPlayerCore> timedHandle = timed;
    Handle<CrowdPlayerCore> earlyHandle = early;
    timed.DestroyWithLifetime(3);
    early.DestroyWithLifetime(3);
    // Both previews still have 2 s of their 3 s lifetime left, so a death seen now comes from the
    // event and not from the timer.
    world.TickSeconds(1);
    InGameEvents::Trigger(GameEventType::PhaseStarted);
    EXPECT_TRUE(early.IsDead());
    EXPECT_TRUE(timed.IsDead()) << "the phase start kills every member on the field";

    CrowdPlayerCore& late = MakeMember(CrowdPlayerType::Small, {4, 0, 0});
    late.DestroyWithLifetime(3);
    // The late preview is made after the event and is left to its timer: alive at 2.9 s, dead at
    // 3.1 s. The same 3.1 s also carries the first two past the 2 s after which a dead member is
    // removed.
    world.TickSeconds(2.9f);
    EXPECT_FALSE(late.IsDead());
    world.TickSeconds(0.2f);
    EXPECT_TRUE(late.IsDead());
    EXPECT_FALSE(timedHandle);
    EXPECT_FALSE(earlyHandle);
    EXPECT_FALSE(late.IsCallScheduled(CrowdPlayerCore::DEATH_CALL));
}

TEST_F(CrowdPlayer, EnemyStrikesCostOnePointEachAndKillAtZero) {
    struct Row {
        CrowdPlayerType type;
        int strikes;
        int health; // left after the strikes
        bool dead;
    };
    const Row rows[] = {
        {CrowdPlayerType::Small, 1, 0, true}, // one point: the first strike kills
        {CrowdPlayerType::Big, 1, 3, false},  // four points
        {CrowdPlayerType::Big, 4, 0, true},   // the fourth strike kills
        {CrowdPlayerType::Small, 3, 0, true}, // strikes after death change nothing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.strikes);
        EnemyCore& enemy = MakeEnemy({0, 0, 1});
        CrowdPlayerCore& member = MakeMember(row.type);
        world.Tick();
        for (int i = 0; i < row.strikes; ++i) {
            enemy.OnAttack();
            // Each strike gets 0.3 s to land before the next begins. The longest row takes 4 * 0.3
            // = 1.2 s, which is less than the 2 s a dead member remains, so `member` can still be
            // read afterwards.
            world.TickSeconds(0.3f);
        }
        EXPECT_EQ(member.Health()->CurrentHealth(), row.health);
        EXPECT_EQ(member.IsDead(), row.dead);
        world.Remove(enemy.Owner());
        world.Remove(member.Owner());
        world.Tick();
    }
}

TEST_F(CrowdPlayer, TouchingAnEnemyStartsOneStrikeRoutineThatHitsEveryCooltime) {
    // Bosses, for health enough to count strikes; both touch the member and lie under its strike.
    EnemyCore& first = MakeEnemy({0, 0, 0.6f}, 2.0f, EnemyType::Boss);
    EnemyCore& second = MakeEnemy({0.6f, 0, 0.2f}, 2.0f, EnemyType::Boss);
    // StartAction is not called on the member, so it stays in place and strikes purely because the
    // enemies touch it.
    CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Small);
    world.Tick();
    for (EnemyCore* enemy : {&first, &second}) {
        enemy->StartAction(); // awake: it can be hurt
    }
    // Full health is read before any time passes with the enemies awake, so each later difference
    // counts strikes directly.
    const int firstFull = first.Health()->CurrentHealth;
    const int secondFull = second.Health()->CurrentHealth;
    SceneObject& area = *member.AttackArea();
    EXPECT_FALSE(area.IsActiveSelf());

    world.TickSeconds(0.1f); // contact in the first physics step: the first strike at once
    EXPECT_TRUE(member.IsStriking());
    EXPECT_TRUE(area.IsActiveSelf());
    world.TickSeconds(0.2f);
    EXPECT_FALSE(area.IsActiveSelf()) << "the strike lasts 0.2 s";
    world.TickSeconds(0.25f);
    EXPECT_TRUE(area.IsActiveSelf()) << "the next strike comes a cool-down after the first";
    // The samples fall at 0.1, 0.3, 0.55 and 1.05 s. With a cool-down of half a second, strikes
    // begin near 0, 0.5 and 1.0 s, which makes three. A second routine started by the second
    // enemy's contact would cost more than three points.
    world.TickSeconds(0.5f);
    // Three strikes of one routine: each costs every enemy under the attack area one point.
    EXPECT_EQ(first.Health()->CurrentHealth, firstFull - 3);
    EXPECT_EQ(second.Health()->CurrentHealth, secondFull - 3);

    member.Death();
    // The wait is longer than the gap between two strikes, so a routine that outlived its member
    // would have struck again and lowered the health.
    world.TickSeconds(0.6f);
    EXPECT_FALSE(member.IsStriking());
    EXPECT_FALSE(area.IsActiveSelf());
    EXPECT_EQ(first.Health()->CurrentHealth, firstFull - 3) << "a dead member strikes no more";
}

TEST_F(CrowdPlayer, TheCrowdDeadAreaKillsARunningMember) {
    SceneObject& dead = world.CreateObject("CrowdDeadArea");
    dead.SetTag(std::string(TagName::CROWD_DEAD_AREA));
    dead.GetTransform().SetPosition({0, 0.5f, 2});
    auto& box = dead.AddComponent<BoxCollider>();
    // The box is centred at z = 2 and 0.5 deep, so it spans z = 1.75 to 2.25, and its height runs
    // from 0 to 1. The member starts at the origin, is still short of it after 0.1 s and has met
    // it by 0.4 s.
    box.SetSize({10, 1, 0.5f});
    box.SetTrigger(true);
    CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Big);
    member.StartAction(nullptr);
    world.TickSeconds(0.1f);
    EXPECT_FALSE(member.IsDead());
    world.TickSeconds(0.3f);
    EXPECT_TRUE(member.IsDead());
}

} // namespace
} // namespace crowdrig

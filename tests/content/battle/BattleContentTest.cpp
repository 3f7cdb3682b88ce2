/*
 * Builds the shipped battle templates and layouts in a real world, steps it, and checks what
 * players would meet: enemies, blows, corpses, content sets and formations. One fixture supplies
 * the world with physics, tweens, settings and templates, and the tests drive it with explicit
 * ticks so that timing is repeatable. Several tests run at more than one frame step, because
 * flashes and corpses must behave alike at fine and coarse ones. A second fixture writes faulty
 * layouts to a temporary folder and compares the problem lines word for word.
 */
#include "content/battle/BattleContent.h"
#include "content/battle/BattleContentLayout.h"
#include "content/battle/BattleProps.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/battle/BattleArea.h"
#include "game/battle/DestructibleWall.h"
#include "game/battle/EnemyCore.h"
#include "game/battle/EnemySpawner.h"
#include "game/battle/RagdollActivator.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerNo.h"
#include "game/core/TagName.h"
#include "game/settings/GameSetting.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace crowdrig {
namespace {

const std::filesystem::path SHIPPED_ASSETS = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets";

/// A world with physics and tweens, the shipped settings and every battle template.
class BattleContentTest : public ::testing::Test {
protected:
    BattleContentTest() {
        const std::vector<std::string> settings = GameSetting::LoadSettings(SHIPPED_ASSETS);
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // GoogleTest does not allow that in a constructor.
        EXPECT_TRUE(settings.empty());
        WorldBuilder(world).Physics();
        TweenSystem::Of(world);
        problems = RegisterBattleTemplates(world, SHIPPED_ASSETS);
    }

    // Declared before the binding, which is constructed from it. Members are destroyed in reverse,
    // so the binding goes while the world still exists.
    World world;
    GameWorld::Binding binding{world};
    std::vector<std::string> problems;
};

TEST_F(BattleContentTest, ShippedLayoutsAreSoundAndEverySetResolves) {
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(CheckBattleContents(SHIPPED_ASSETS).empty());
    const BattleContentLibrary& library = BattleContentLibrary::Of(world);
    // Without this, a library with no sets would pass the loop below without checking anything.
    ASSERT_FALSE(library.SetNames().empty());
    for (const std::string& name : library.SetNames()) {
        const BattleContentSet* set = library.FindSet(name);
        ASSERT_NE(set, nullptr);
        for (const auto* list : {&set->battleContents, &set->battleContentsTutorial, &set->bossBattleContents,
                                 &set->bossBattleContentsTutorial, &set->battleContentsCreative,
                                 &set->bossBattleContentsCreative}) {
            EXPECT_FALSE(list->empty()) << name;
        }
    }
}

TEST_F(BattleContentTest, EnemyTemplatesCarryTheVolumesTheCrowdLooksFor) {
    for (const char* name : {CROWD_ENEMY_TEMPLATE, BOSS_ENEMY_TEMPLATE}) {
        SceneObject& enemy = world.Instantiate(world.Templates().Find(name), Vec3(0), QUAT_IDENTITY);
        world.Tick();
        auto* core = enemy.GetComponent<EnemyCore>();
        ASSERT_NE(core, nullptr) << name;
        EXPECT_TRUE(enemy.CompareTag(TagName::ENEMY)) << "the body collider's tag";
        ASSERT_NE(core->TargetArea(), nullptr);
        EXPECT_TRUE(core->TargetArea()->Owner().CompareTag(TagName::ENEMY_TARGET_AREA));
        EXPECT_NE(core->TargetArea()->Owner().GetComponent<Collider>(), nullptr)
            << "on the target object itself";
        EXPECT_TRUE(core->AttackArea()->CompareTag(TagName::ENEMY_ATTACK_AREA));
        EXPECT_FALSE(core->AttackArea()->IsActiveSelf()) << "closed outside a strike";
        ASSERT_NE(core->CharMesh(), nullptr);
        ASSERT_NE(core->Ragdoll(), nullptr);
        EXPECT_FALSE(core->Ragdoll()->RagdollRigidbodies().empty());
        for (const Handle<RigidBody>& bone : core->Ragdoll()->RagdollRigidbodies()) {
            EXPECT_TRUE(bone->IsKinematic()) << "kinematic while the enemy lives";
        }
        const SceneObject& shown = core->CharMesh()->Owner();
        // Comparing the two conditions tests both directions: a boss without a crown fails, and so
        // does a crowd enemy with one.
        EXPECT_EQ(core->GetEnemyType() == EnemyType::Boss, shown.FindChild("Crown") != nullptr)
            << "crowns on bosses only";
        int faces = 0;
        for (SceneObject* face : shown.FindChild("Faces")->Children()) {
            faces += face->IsActiveSelf() ? 1 : 0;
        }
        // Counts the active variants, so the check catches both a faceless enemy and two faces
        // drawn over each other.
        EXPECT_EQ(faces, 1) << "one face variant shown";
        auto* animator = core->CharMesh()->Owner().GetComponent<AnimationController>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->HasParameter(AnimHash("Running")));
        EXPECT_TRUE(animator->HasParameter(AnimHash("Knockback")));
        // Removed before the next template is made at the same spot, so the crowd enemy and the
        // boss do not meet.
        world.Remove(enemy);
        world.Tick();
    }
}

TEST_F(BattleContentTest, AKilledEnemyFallsAsAGreyRagdollAndItsBlowLandsThroughTheClip) {
    SceneObject& enemy =
        world.Instantiate(world.Templates().Find(CROWD_ENEMY_TEMPLATE), Vec3(0, 0, 0), QUAT_IDENTITY);
    world.Tick();
    auto& core = *enemy.GetComponent<EnemyCore>();
    const Color skin = core.CharMesh()->Renderer()->SharedMaterial()->GetColor();
    EXPECT_GT(skin.r, skin.g * 2) << "a red skin";

    // A crowd member close by: the attack decision plays "Attack", whose clip opens the strike.
    SceneObject& member = world.CreateObject("CrowdMember");
    member.SetLayer(13);
    member.GetTransform().SetPosition(Vec3(0, 0.5f, 1.0f));
    member.AddComponent<RigidBody>().SetKinematic(true);
    member.AddComponent<SphereCollider>().SetRadius(0.2f);
    bool opened = false;
    core.StartAction();
    // With movement off the enemy stays where it is, and the member one unit in front of it
    // remains at the same distance.
    core.Movement()->EnableMovement = false;
    // Stops at the first open frame, because the window may be closed again by the time 240 ticks
    // have passed. The limit makes a strike that never opens a failure rather than a hang.
    for (int i = 0; i < 240 && !opened; ++i) {
        world.Tick();
        opened = core.AttackArea()->IsActiveSelf();
    }
    EXPECT_TRUE(opened) << "the attack clip's event opened the strike window";

    core.ApplyDamage(100);
    core.Death();
    world.TickSeconds(0.5f);
    EXPECT_EQ(core.CharMesh()->Renderer()->SharedMaterial()->GetColor(), Color::FromHex(0x9A9A9A));
    const RigidBody& hips = *core.Ragdoll()->RagdollRigidbodies().front();
    // Dynamic bodies and a running animation would both try to place the bones, so death has to
    // release the first and switch off the second.
    EXPECT_FALSE(hips.IsKinematic());
    EXPECT_FALSE(core.CharMesh()->Owner().GetComponent<AnimationController>()->IsEnabled());
}

// A crowd member's blow: a strike window beside the enemy, entered at the next physics step.
SceneObject& StrikeFrom(World& world, const Vec3& position) {
    SceneObject& strike = world.CreateObject("Strike");
    strike.SetTag(std::string(TagName::PLAYER_ATTACK_AREA));
    strike.SetLayer(LayerNo::PLAYER_ATTACK_AREA);
    strike.GetTransform().SetPosition(position);
    // Kinematic keeps the blow where it was put instead of letting it fall, and the trigger volume
    // below reports an overlap without pushing the enemy. The world owns the object, and the
    // caller removes it once the blow has landed.
    strike.AddComponent<RigidBody>().SetKinematic(true);
    auto& volume = strike.AddComponent<SphereCollider>();
    volume.SetRadius(0.4f);
    volume.SetTrigger(true);
    return strike;
}

// A struck enemy blinks in the one shared flash material for a tenth of a second, whatever the
// frame step, with sparks where the blow lands; a killing blow flashes, then the corpse is grey.
TEST_F(BattleContentTest, AStruckEnemyFlashesBrieflyInOneSharedMaterialWithSparksWhereTheBlowLands) {
    struct Case {
        float step;
        int flashedFrames; // frames drawn flashing, the frame of the hit included
    };
    // A tenth of a second is 6 frames of 1/60 or 2 of 0.05. One step of 0.25 is already longer
    // than the flash, so only the frame of the hit shows it.
    const Case cases[] = {{1.0f / 60, 6}, {0.05f, 2}, {0.25f, 1}};
    for (const Case& c : cases) {
        std::vector<EnemyCore*> enemies;
        // Two enemies, four units apart, so that a blow of radius 0.4 beside one cannot reach the
        // other. The second is there to prove that the flash material is shared.
        for (const float x : {0.0f, 4.0f}) {
            SceneObject& enemy =
                world.Instantiate(world.Templates().Find(CROWD_ENEMY_TEMPLATE), Vec3(x, 0, 0), QUAT_IDENTITY);
            enemies.push_back(enemy.GetComponent<EnemyCore>());
        }
        world.Tick(c.step);
        for (EnemyCore* enemy : enemies) {
            enemy->StartAction();
            enemy->Movement()->EnableMovement = false;
            // Two points of health let the first blow wound and the second kill, which covers both
            // flashes with the same enemies.
            enemy->Health()->CurrentHealth = 2;
        }
        const auto material = [](const EnemyCore* e) { return e->CharMesh()->Renderer()->SharedMaterial(); };
        // Holds the original material itself, so later comparisons ask whether it is the same
        // object and not merely the same colour.
        const std::shared_ptr<Material> skin = material(enemies[0]);
        const auto strikeBoth = [&] {
            std::vector<SceneObject*> strikes;
            for (EnemyCore* enemy : enemies) {
                strikes.push_back(&StrikeFrom(world, enemy->GetTransform().Position() + Vec3(0.6f, 0.8f, 0)));
            }
            const int before = enemies[0]->Health()->CurrentHealth;
            // A short frame need not contain a physics step, so the blow may take several ticks to
            // register. The loop ends on the very frame the health changes, which is where the
            // flash count has to begin.
            for (int i = 0; i < 10 && enemies[0]->Health()->CurrentHealth == before; ++i) {
                world.Tick(c.step);
            }
            // Taken away at once, so the same volumes cannot strike again while the flash is being
            // counted.
            for (SceneObject* strike : strikes) {
                world.Remove(*strike);
            }
        };
        const auto framesFlashing = [&] {
            int frames = 1; // the frame of the hit
            // At step 0.05 the hit frame counts 1, the next tick still flashes and makes 2, and
            // the one after shows the skin and ends the loop. The limit of 20 turns a flash that
            // never ends into a wrong count.
            for (world.Tick(c.step); material(enemies[0]) != skin && frames < 20; world.Tick(c.step)) {
                ++frames;
            }
            return frames;
        };

        strikeBoth();
        ASSERT_EQ(enemies[0]->Health()->CurrentHealth, 1) << c.step;
        const std::shared_ptr<Material> flash = material(enemies[0]);
        EXPECT_NE(flash, skin) << c.step;
        EXPECT_EQ(material(enemies[1]), flash) << "one material for every flashing enemy: one batch";
        EXPECT_GT(flash->GetColor().g, 0.9f) << "bright, not red";
        SceneObject* sparks = enemies[0]->Owner().FindChild("StrikeEffect");
        ASSERT_NE(sparks, nullptr);
        EXPECT_TRUE(sparks->GetComponent<ParticleSystem>()->IsRunning());
        // The blow is centred 0.6 to the side of an enemy standing at x = 0, so half-way is 0.3.
        EXPECT_NEAR(sparks->GetTransform().Position().x, 0.3f, 0.05f) << "half-way to the blow";
        EXPECT_EQ(framesFlashing(), c.flashedFrames) << c.step;
        EXPECT_EQ(material(enemies[0]), skin) << "back in its own skin, step " << c.step;

        strikeBoth(); // the killing blow
        EXPECT_TRUE(enemies[0]->IsDead());
        EXPECT_EQ(material(enemies[0]), flash) << "the killing blow flashes too";
        // Twice the length of the flash, so the corpse colour has had time to replace it at each
        // of the steps.
        world.TickSeconds(0.2f, c.step);
        EXPECT_EQ(material(enemies[0])->GetColor(), Color::FromHex(0x9A9A9A)) << "then the corpse is grey";
        for (EnemyCore* enemy : enemies) {
            world.Remove(enemy->Owner());
        }
        world.Tick(c.step);
    }
}

// A corpse has six bodies instead of one per bone (the spine carries the head, one body down each
// limb). It crumples at once rather than standing stiff on its legs, and lies on the ground with
// every bone, forearms and shins too, above the floor, none sunk through it, at the game's frame
// step and at a coarse one.
TEST_F(BattleContentTest, ACorpseCrumplesAtOnceAndLiesWithEveryBoneAboveTheFloor) {
    SceneObject& ground = world.CreateObject("Ground");
    // The box is one unit high and centred at -0.5, which puts its top face, the floor, at y = 0.
    ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().SetSize(Vec3(40, 1, 40));
    for (const float step : {1.0f / 60, 0.05f}) {
        SceneObject& enemy =
            world.Instantiate(world.Templates().Find(CROWD_ENEMY_TEMPLATE), Vec3(0, 0, 0), QUAT_IDENTITY);
        world.Tick(step);
        auto& core = *enemy.GetComponent<EnemyCore>();
        const Skeleton& skeleton = *enemy.GetComponentInChildren<Skeleton>();
        const RigidBody& hips = *core.Ragdoll()->RagdollRigidbodies().front();
        // Measured while the enemy still stands, as the yardstick for how far the hips have
        // dropped after death.
        const float standingHips = hips.GetTransform().Position().y;
        EXPECT_EQ(core.Ragdoll()->RagdollRigidbodies().size(), 6u);

        core.ApplyDamage(100);
        core.Death();
        world.TickSeconds(0.6f, step);
        EXPECT_LT(hips.GetTransform().Position().y, standingHips * 0.6f) << "it crumpled, step " << step;
        // Brings the total to 2.5 seconds after death, by which time the limbs should have settled
        // as well.
        world.TickSeconds(1.9f, step);
        // Goes through the whole skeleton and not just the six bodies, since a bone without a body
        // of its own could still be carried through the floor. The small negative limit allows for
        // slight contact overlap.
        for (size_t i = 0; i < skeleton.BoneCount(); ++i) {
            const SceneObject* bone = skeleton.BoneObject(static_cast<int>(i));
            EXPECT_GT(bone->GetTransform().Position().y, -0.02f) << bone->Name() << ", step " << step;
        }
        world.Remove(enemy);
        world.Tick(step);
    }
}

// A corpse leaves the dynamics as soon as it has fallen and lies still, long before the latest
// freeze, and never while it is in the air or on its way down a slope: at the moment it freezes it
// lies on the ground with every bone. At the game's frame step and at coarse ones, whose frames
// hold several physics steps (one sample a frame could catch a corpse at the top of a bounce).
TEST_F(BattleContentTest, ACorpseFreezesOnceItLiesStillAndNotBeforeItHasLanded) {
    struct Case {
        const char* what;
        float step;
        float height;       // of the feet above the ground when it dies
        Vec3 push;          // velocity change of every bone at death
        float slopeDegrees; // the ground tilts down toward +x
    };
    constexpr float GRAVITY = 9.81f;
    const Case cases[] = {
        {"dies standing", 1.0f / 60, 0, Vec3(0), 0},
        {"dies standing", 0.25f, 0, Vec3(0), 0},
        {"dropped from three metres", 1.0f / 60, 3, Vec3(0), 0},
        {"dropped from three metres", 0.1f, 3, Vec3(0), 0},
        {"thrown straight up: still for an instant at the top", 1.0f / 60, 0, Vec3(0, 4, 0), 0},
        {"thrown straight up: still for an instant at the top", 0.25f, 0, Vec3(0, 4, 0), 0},
        {"knocked sideways", 1.0f / 60, 0, Vec3(3, 2, 0), 0},
        {"on a slope it tumbles down", 1.0f / 60, 0, Vec3(0), 10},
        {"on a slope it tumbles down", 0.25f, 0, Vec3(0), 10},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.what) + ", step " + std::to_string(c.step);
        // A negative turn about z lowers the +x side. Turning the box's centre by the same
        // rotation keeps its top face passing through the origin, so a dot product with `up` gives
        // the height above the slope at any point.
        const Quat tilt = QuatFromEuler(Vec3(0, 0, -c.slopeDegrees));
        const Vec3 up = tilt * Vec3(0, 1, 0);
        SceneObject& ground = world.CreateObject("Ground");
        ground.GetTransform().SetPositionAndRotation(tilt * Vec3(0, -0.5f, 0), tilt);
        ground.AddComponent<BoxCollider>().SetSize(Vec3(40, 1, 40));
        SceneObject& enemy = world.Instantiate(world.Templates().Find(CROWD_ENEMY_TEMPLATE),
                                               Vec3(0, c.height, 0), QUAT_IDENTITY);
        world.Tick(c.step);
        auto& core = *enemy.GetComponent<EnemyCore>();
        const Skeleton& skeleton = *enemy.GetComponentInChildren<Skeleton>();
        const RigidBody& hips = *core.Ragdoll()->RagdollRigidbodies().front();
        // The drop height is taken off, leaving the hips' height over the feet. A corpse dropped
        // from three metres is thus judged by the same measure as one that dies standing.
        const float standingHips = hips.GetTransform().Position().y - c.height;

        core.ApplyDamage(100);
        core.Death();
        // Applied after Death, since a kinematic body does not respond to forces. A velocity
        // change ignores mass, so all the bodies set off at the same speed and the corpse moves as
        // one.
        for (const Handle<RigidBody>& bone : core.Ragdoll()->RagdollRigidbodies()) {
            bone->AddForce(c.push, ForceMode::VelocityChange);
        }
        float seconds = 0;
        // Ends when the corpse freezes or when the latest freeze is due, so a corpse that never
        // rests cannot hang the test.
        while (!hips.IsKinematic() && seconds < EnemyCore::CORPSE_FREEZE_DELAY) {
            world.Tick(c.step);
            seconds += c.step;
        }
        ASSERT_TRUE(hips.IsKinematic()) << what;
        // One more frame would still fall short of the latest freeze, which shows that rest and
        // not the deadline stopped the corpse.
        EXPECT_LT(seconds + c.step, EnemyCore::CORPSE_FREEZE_DELAY) << "it came to rest, " << what;
        // The time at which height + push * t - g * t * t / 2 reaches zero. A drop from 3 gives
        // sqrt(58.86) / 9.81, about 0.78 seconds, and a push of 4 from the ground gives 8 / 9.81,
        // about 0.82. For a standing death it is 0, so the check only asks that some time has
        // passed.
        const float landing = (c.push.y + std::sqrt(c.push.y * c.push.y + 2 * GRAVITY * c.height)) / GRAVITY;
        EXPECT_GT(seconds, landing) << "not before it landed, " << what;
        // Lying, or sitting slumped in a heap as some corpses come to rest; never held up in the air.
        EXPECT_LT(glm::dot(hips.GetTransform().Position(), up), standingHips * 0.6f) << "down, " << what;
        for (size_t i = 0; i < skeleton.BoneCount(); ++i) {
            const SceneObject* bone = skeleton.BoneObject(static_cast<int>(i));
            EXPECT_GT(glm::dot(bone->GetTransform().Position(), up), -0.02f)
                << bone->Name() << " sunk, " << what;
        }
        // Each case has its own tilt, so the ground goes along with the corpse before the next one
        // is built.
        world.Remove(enemy);
        world.Remove(ground);
        world.Tick(c.step);
    }
}

// Crowd enemies animate at a fraction of the frame rate, spread over the frames; bosses every
// frame, falling corpses at the corpse rate; a corpse at rest costs no skinning at all, and a long
// dead one leaves the dynamics.
TEST_F(BattleContentTest, CrowdEnemiesSkinAtAFractionOfTheFramesOutOfStepWhileCorpsesSkinUntilTheyRest) {
    SceneObject& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().SetSize(Vec3(40, 1, 40));
    std::vector<EnemyCore*> crowd;
    // Two rows of four, at x from -1.5 to 1.5 and z of 0 and 1.
    for (int i = 0; i < 8; ++i) {
        SceneObject& enemy = world.Instantiate(
            world.Templates().Find(CROWD_ENEMY_TEMPLATE),
            Vec3(static_cast<float>(i % 4) - 1.5f, 0, static_cast<float>(i / 4)), QUAT_IDENTITY);
        crowd.push_back(enemy.GetComponent<EnemyCore>());
    }
    auto& boss = *world.Instantiate(world.Templates().Find(BOSS_ENEMY_TEMPLATE), Vec3(0, 0, 6), QUAT_IDENTITY)
                      .GetComponent<EnemyCore>();
    world.Tick();
    std::vector<EnemyCore*> all = crowd;
    // Added last, so that the boss is at back() in the lists of counts and the crowd keeps its
    // indices from 0 to 7.
    all.push_back(&boss);
    for (EnemyCore* enemy : all) {
        enemy->StartAction();
        enemy->Movement()->EnableMovement = false;
    }
    world.Tick();
    const auto skins = [&] {
        std::vector<uint64_t> counts;
        for (EnemyCore* enemy : all) {
            counts.push_back(enemy->CharMesh()->SkinCount());
        }
        return counts;
    };
    std::vector<uint64_t> before = skins();
    int busiestFrame = 0;
    // Each frame is compared with the one before to count how many crowd enemies were skinned in
    // it. The highest count shows whether their turns are spread out.
    for (int f = 0; f < 40; ++f) {
        const std::vector<uint64_t> last = skins();
        world.Tick();
        const std::vector<uint64_t> now = skins();
        int skinned = 0;
        for (size_t i = 0; i < crowd.size(); ++i) {
            skinned += now[i] > last[i] ? 1 : 0;
        }
        busiestFrame = std::max(busiestFrame, skinned);
    }
    const std::vector<uint64_t> after = skins();
    const int interval = crowd.front()->CharMesh()->SkinInterval();
    // An interval of 1 would mean that crowd enemies skin every frame, and the checks below would
    // no longer show any saving.
    ASSERT_GT(interval, 1);
    EXPECT_EQ(boss.CharMesh()->SkinInterval(), 1);
    for (size_t i = 0; i < crowd.size(); ++i) {
        // The equality holds for any starting phase only if the interval divides 40: an interval
        // of 4, for example, gives 10 skins whichever frame an enemy begins on.
        EXPECT_EQ(after[i] - before[i], static_cast<uint64_t>(40 / interval)) << "crowd enemy " << i;
    }
    EXPECT_EQ(after.back() - before.back(), 40u) << "the boss";
    EXPECT_LT(busiestFrame, 8) << "not all on the same frame";

    EnemyCore& dying = *crowd.front();
    for (EnemyCore* enemy : all) {
        if (enemy != &dying) {
            world.Remove(enemy->Owner());
        }
    }
    dying.ApplyDamage(100);
    dying.Death();
    world.Tick();
    uint64_t start = dying.CharMesh()->SkinCount();
    world.TickSeconds(10 * Time::HEADLESS_FRAME);
    // The integer division rounds down, and the comparison asks for at least that many, so the
    // result does not depend on where in its interval the corpse was.
    EXPECT_GE(dying.CharMesh()->SkinCount() - start, 10u / EnemyCore::CORPSE_SKIN_INTERVAL)
        << "falling: one frame in the corpse interval";
    world.TickSeconds(6.0f);
    // The counter is read again after six seconds of settling, and a further second must not add a
    // single skin.
    start = dying.CharMesh()->SkinCount();
    world.TickSeconds(1.0f);
    EXPECT_EQ(dying.CharMesh()->SkinCount(), start) << "at rest";
    for (const Handle<RigidBody>& bone : dying.Ragdoll()->RagdollRigidbodies()) {
        // Only the bodies that the ragdoll names as its targets are required to be frozen.
        if (dying.Ragdoll()->IsTargetRb(bone.Get())) {
            EXPECT_TRUE(bone->IsKinematic()) << "long dead: frozen out of the dynamics";
        }
    }
}

TEST_F(BattleContentTest, AnAreaGivenASetLoadsItsContentWithWallsAndEnemies) {
    // Declared outside the block because the object is still needed after the build scope has
    // closed, which happens before the first tick.
    SceneObject* areaObject = nullptr;
    {
        World::BuildScope scope(world);
        areaObject = &world.CreateObject("BattleArea");
        auto& area = areaObject->AddComponent<BattleArea>();
        ASSERT_TRUE(AssignBattleContentSet(world, area, "Hard"));
        // The refused name must leave the earlier choice alone: the area is still expected to load
        // its enemies below.
        EXPECT_FALSE(AssignBattleContentSet(world, area, "NoSuchSet"));
    }
    world.Tick();
    auto& area = *areaObject->GetComponent<BattleArea>();
    EXPECT_GT(area.EnemyNum(), 10);
    // Fails only if there is neither a wall nor a Rotator child, so contents carrying just one of
    // the two kinds are accepted.
    EXPECT_FALSE(areaObject->GetComponentsInChildren<DestructibleWall>(true).empty() &&
                 areaObject->FindChild("Rotator") == nullptr)
        << "the hard contents carry props";
    for (const Handle<EnemyCore>& enemy : area.Enemies()) {
        // Allows about eight degrees either side of straight toward -z.
        EXPECT_LT(enemy->GetTransform().Forward().z, -0.99f) << "facing the player";
    }
}

TEST_F(BattleContentTest, FormationsPlaceTheirSpawnersCentredAndFacingThePlayer) {
    struct Case {
        const char* intent;
        BattleFormation formation;
        int rows, columns;
        int expected;
    };
    // The wedge of 4 rows and 3 columns holds 1, 2, 3 and again 3 spawners, 9 in all, because the
    // width stops growing at the column count.
    const Case cases[] = {
        {"a grid is rows times columns", BattleFormation::Grid, 2, 3, 6},
        {"a wedge widens by one per row up to the columns", BattleFormation::Wedge, 4, 3, 1 + 2 + 3 + 3},
    };
    SceneObject& content = world.CreateObject("Content");
    for (const Case& c : cases) {
        BattlePropPlan plan;
        plan.kind = BattlePropKind::CrowdEnemySpawner;
        plan.position = Vec3(1, 0, 8);
        plan.formation = c.formation;
        plan.rows = c.rows;
        plan.columns = c.columns;
        plan.spacing = 1.5f;
        SceneObject& group = BattleProps::BuildProp(world, plan, content);
        // Searches only the group just built, so the spawners of earlier cases under the same
        // content object are not counted.
        const std::vector<EnemySpawner*> spawners = group.GetComponentsInChildren<EnemySpawner>();
        ASSERT_EQ(static_cast<int>(spawners.size()), c.expected) << c.intent;
        Vec3 centre(0);
        float front = -1e9f;
        for (EnemySpawner* spawner : spawners) {
            centre += spawner->GetTransform().Position();
            // Keeps the largest negated z, so -front is the smallest z, that of the row nearest
            // the player.
            front = std::max(front, -spawner->GetTransform().Position().z);
            EXPECT_NEAR(spawner->GetTransform().Forward().z, -1, 1e-5f) << c.intent << ": facing the player";
        }
        centre /= static_cast<float>(spawners.size());
        EXPECT_NEAR(centre.x, 1, 1e-4f) << c.intent << ": centred across";
        // Two rows 1.5 apart around z = 8 start at 8 - 0.75 = 7.25, and four rows start at 8 -
        // 2.25 = 5.75.
        EXPECT_NEAR(-front, 8 - (static_cast<float>(c.rows - 1) * 1.5f) * 0.5f, 1e-4f)
            << c.intent << ": the first row nearest the player, the block centred in depth";
    }
}

TEST_F(BattleContentTest, ALayoutsTargetRadiusReachesTheEnemiesItsSpawnersMake) {
    SceneObject& content = world.CreateObject("Content");
    float templateRadius = 0;
    // The order matters: the pass with 0 records the template's radius, which the last two checks
    // then use.
    for (const float radius : {0.0f, 2.75f}) { // 0: the template's own
        BattlePropPlan plan;
        plan.kind = BattlePropKind::CrowdEnemySpawner;
        plan.position = Vec3(0, 0, 8);
        plan.rows = 1;
        plan.columns = 2;
        plan.spacing = 1;
        plan.targetRadius = radius;
        SceneObject& group = BattleProps::BuildProp(world, plan, content);
        for (EnemySpawner* spawner : group.GetComponentsInChildren<EnemySpawner>()) {
            SceneObject* enemy = spawner->Spawn();
            ASSERT_NE(enemy, nullptr);
            const auto* volume =
                enemy->GetComponent<EnemyCore>()->TargetArea()->Owner().GetComponent<SphereCollider>();
            ASSERT_NE(volume, nullptr);
            if (radius == 0) {
                templateRadius = volume->Radius();
            } else {
                EXPECT_FLOAT_EQ(volume->Radius(), radius);
            }
        }
    }
    EXPECT_GT(templateRadius, 0);
    // If the template happened to use 2.75 itself, the second pass would succeed even with the
    // layout's value ignored.
    EXPECT_NE(templateRadius, 2.75f);
}

/// Writes layouts into a fresh assets folder and reads them back.
class BrokenLayoutTest : public ::testing::Test {
protected:
    BrokenLayoutTest() {
        std::filesystem::create_directories(Folder());
        // All six lists name the single content "A", so a test only has to write A.json to have a
        // complete set of layouts.
        Write("ContentSets.json", R"({"sets": {"S": {"battleContents": ["A"], "battleContentsTutorial": ["A"],
            "bossBattleContents": ["A"], "bossBattleContentsTutorial": ["A"], "battleContentsCreative": ["A"],
            "bossBattleContentsCreative": ["A"]}}})");
    }
    std::filesystem::path Folder() const { return _assets.Path() / "levels" / "contents"; }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // check reads it. Writing the same name again replaces the whole file.
    void Write(const std::string& file, const std::string& text) { std::ofstream(Folder() / file) << text; }
    std::vector<std::string> Check() { return CheckBattleContents(_assets.Path()); }

private:
    TempFolder _assets{"battle-layouts"};
};

TEST_F(BrokenLayoutTest, EachProblemIsOneLineNamingTheFileAndTheField) {
    struct Case {
        const char* intent;
        const char* layout;
        const char* expected; // the whole line
    };
    const Case cases[] = {
        {"sound", R"({"props": [{"template": "DestructibleWall", "position": [0, 0, 3], "width": 4,
          "healthMin": 5, "healthMax": 5}, {"template": "Coin", "position": [0, 0.5, 1]}]})",
         nullptr},
        {"unknown template", R"({"props": [{"template": "Dragon", "position": [0, 0, 3]}]})",
         "levels/contents/A.json: props[0].template: unknown template (found string \"Dragon\", expected a "
         "battle prop kind, an enemy, the coin or a registered template)"},
        {"missing field", R"({"props": [{"template": "BossEnemySpawner"}]})",
         "levels/contents/A.json: props[0].position: missing (found nothing, expected [x, y, z] of numbers "
         "within ±10000)"},
        {"bad value",
         R"({"props": [{"template": "CrowdEnemySpawner", "position": [0, 0, 8], "formation": "Grid",
          "rows": 0, "columns": 3, "spacing": 1}]})",
         "levels/contents/A.json: props[0].rows: out of range (found number 0, expected a whole number from "
         "1 to 100)"},
        {"wrong type",
         R"({"props": [{"template": "Rotator", "position": [0, 0, 8], "speed": "fast", "length": 3}]})",
         "levels/contents/A.json: props[0].speed: wrong type (found string \"fast\", expected a number from "
         "-3600 to 3600)"},
        {"inverted range", R"({"props": [{"template": "DestructibleWall", "position": [0, 0, 3], "width": 4,
          "healthMin": 6, "healthMax": 5}]})",
         "levels/contents/A.json: props[0].healthMax: below healthMin (found number 5, expected at least "
         "healthMin (6))"},
        {"misspelt field",
         R"({"props": [{"template": "BossEnemySpawner", "position": [0, 0, 1], "rotY": 5}]})",
         "levels/contents/A.json: props[0].rotY: unknown field (found number 5, expected one of "
         "\"template\", \"position\", \"rotationY\", \"targetRadius\")"},
        {"a target area no fighter can enter",
         R"({"props": [{"template": "BossEnemySpawner", "position": [0, 0, 1], "targetRadius": 0}]})",
         "levels/contents/A.json: props[0].targetRadius: out of range (found number 0, expected a number "
         "above 0, at most 1000000000)"},
        {"short route", R"({"props": [{"template": "RoundTripWall", "position": [0, 0, 5], "width": 2,
          "healthMin": 1, "healthMax": 2, "route": [[0, 0, 0]], "totalAnimTime": 3, "animDelay": 0}]})",
         "levels/contents/A.json: props[0].route: too few entries (found 1 entry, expected a list of 2 to "
         "100 entries)"},
    };
    for (const Case& c : cases) {
        Write("A.json", c.layout);
        const std::vector<std::string> found = Check();
        // No expected line means that the layout is sound and must produce no problems. This case
        // shows that the others fail because of their one fault and not because of the
        // surroundings.
        if (c.expected == nullptr) {
            EXPECT_TRUE(found.empty()) << c.intent << ": " << found.front();
        } else {
            // Compares the whole list, so a second line caused by the same fault fails the case
            // just as a wrong wording does.
            EXPECT_EQ(found, std::vector<std::string>{c.expected}) << c.intent;
        }
    }
}

TEST_F(BrokenLayoutTest, BrokenJsonAndSetsNamingMissingContentsAreReported) {
    // The text is 25 characters long and breaks off where a value should follow, so the error is
    // reported at column 26, just past its end.
    Write("A.json", R"({"props": [ {"template": )");
    const std::vector<std::string> found = Check();
    ASSERT_EQ(found.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. What follows the position in the line is left open.
    EXPECT_EQ(found[0].rfind("levels/contents/A.json: (file): malformed JSON at line 1, column 26", 0), 0u)
        << found[0];

    // With the file gone, all six lists of the set name a content that does not exist. Only the
    // first line is compared, and it has to concern the first list.
    std::filesystem::remove(Folder() / "A.json");
    const std::vector<std::string> missing = Check();
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing[0], "levels/contents/ContentSets.json: sets.S.battleContents[0]: unknown content "
                          "(found string \"A\", expected the name of a file in levels/contents)");
}

} // namespace
} // namespace crowdrig

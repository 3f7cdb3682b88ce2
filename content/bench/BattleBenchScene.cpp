/*
 * Sets up a fight between crowd and enemies in a world of its own and counts who is still alive.
 * Build makes the world, binds the game to it, loads the settings and marks the level as started;
 * Populate then adds the systems and templates, the floor, the enemies, the members and a camera,
 * and runs the fight for closeSeconds. Enemies come before members because each member is handed
 * the enemy list as it starts. Handles to both sides are kept for the two living counts.
 */
#include "content/bench/BattleBenchScene.h"

#include "content/battle/BattleContent.h"
#include "content/crowd/CrowdContent.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/battle/EnemyCore.h"
#include "game/battle/EnemyHealth.h"
#include "game/battle/EnemyMovement.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerNo.h"
#include "game/core/LevelFlags.h"
#include "game/core/TagName.h"
#include "game/crowd/CrowdPlayerCore.h"
#include "game/settings/GameSetting.h"

#include <cmath>

namespace crowdrig {

/// The scene plays the game manager's part: the level has started, so dead members park.
struct LevelFlagsTestAccess {
    // Dereferences the current game world, so a binding must exist by now; Build makes Parts first
    // for that reason.
    static void StartLevel() { LevelFlags::OnLevelStartButtonPressed(*GameWorld::Current()); }
};

namespace {

constexpr float MEMBER_SPACING = 0.8f; // metres between neighbours in the block
constexpr float ENEMY_SPACING = 1.6f;
constexpr float GROUND_MARGIN = 20; // metres of floor around the blocks, where corpses fly to
constexpr float GROUND_THICKNESS = 1;

/// An enemy without model, animation or ragdoll: it walks, can be hurt and dies, so that the
/// crowd's own cost shows apart from the enemies' skinning and corpses. It never strikes.
SceneObject& StandInEnemy(World& world, const Vec3& at) {
    World::BuildScope build(world);
    SceneObject& root = world.CreateObject("Enemy");
    root.SetTag(std::string(TagName::ENEMY));
    root.SetLayer(LayerNo::ENEMY);
    root.GetTransform().SetPositionAndRotation(at, QuatFromEuler({0, 180, 0}));
    auto& rb = root.AddComponent<RigidBody>();
    rb.SetKinematic(true);
    rb.SetUseGravity(false);
    auto& body = root.AddComponent<CapsuleCollider>();
    body.SetRadius(0.35f);
    body.SetHeight(1.2f);
    body.SetCenter({0, 0.6f, 0});
    root.AddComponent<EnemyMovement>();
    root.AddComponent<EnemyHealth>();
    const auto area = [&](const char* name, std::string_view tag, float radius) -> SceneObject& {
        SceneObject& o = world.CreateObject(name, &root);
        o.SetTag(std::string(tag));
        o.SetLayer(LayerNo::ENEMY);
        o.GetTransform().SetLocalPosition({0, 0.5f, 0});
        o.AddComponent<RigidBody>().SetKinematic(true);
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(true);
        return o;
    };
    SceneObject& attack = area("AttackArea", TagName::ENEMY_ATTACK_AREA, 0.9f);
    SceneObject& target = area("TargetArea", TagName::ENEMY_TARGET_AREA, 3.0f);
    auto& core = root.AddComponent<EnemyCore>();
    core.SetEnemyType(EnemyType::Crowd);
    core.SetAttackCoolTime(1.0f);
    core.SetCharModels(world.CreateObject("CharModels", &root));
    core.SetCollider(body);
    core.SetAttackArea(attack);
    core.SetTargetArea(target);
    return root;
}

} // namespace

struct BattleBenchScene::Parts {
    explicit Parts(World& world) : binding(world) {}
    GameWorld::Binding binding;
};

// The constructor and destructor are defined here because the header only declares Parts, and the
// unique_ptr that owns it needs the full type to delete it.
BattleBenchScene::BattleBenchScene() = default;

BattleBenchScene::~BattleBenchScene() {
    _parts.reset();
    _world.reset();
}

std::unique_ptr<BattleBenchScene> BattleBenchScene::Build(const std::filesystem::path& assets,
                                                          const BattleBenchSettings& settings,
                                                          std::string& error) {
    error.clear();
    std::unique_ptr<BattleBenchScene> scene(new BattleBenchScene());
    scene->_world = std::make_unique<World>();
    scene->_parts = std::make_unique<Parts>(*scene->_world);
    // Problems are joined into one line, as in "first; second", and any of them stops the build:
    // the caller gets null and the half-made scene is freed on return.
    for (const std::string& line : GameSetting::LoadSettings(assets)) {
        error += error.empty() ? line : "; " + line;
    }
    if (!error.empty()) {
        return nullptr;
    }
    LevelFlagsTestAccess::StartLevel();
    scene->Populate(settings);
    return scene;
}

void BattleBenchScene::Populate(const BattleBenchSettings& settings) {
    World& w = *_world;
    WorldBuilder build(w);
    ApplyCrowdLayerCollisions(build.Physics().Layers());
    build.Tweens();
    build.Cameras();
    _render = &build.Render(std::make_unique<NullRenderBackend>());
    RegisterCrowdTemplates(w);
    RegisterBattleTemplates(w);
    BuildCrowdInLaunchScene(w);
    w.Tick();
    InGameEvents::Trigger(GameEventType::StageLoaded);

    const int members = settings.members;
    const int enemies = members / 5;
    // Lays the enemies out about twice as many across as deep and makes the crowd's block the same
    // width. For 1000 members: 200 enemies, sqrt(400) = 20 columns and 10 rows, 32 m wide, so 40
    // member columns and 25 rows. The max of 1 keeps the divisions below valid when fewer than
    // five members give no enemies.
    const int enemyColumns = std::max(1, static_cast<int>(std::lround(std::sqrt(enemies * 2.0))));
    const float width = static_cast<float>(enemyColumns) * ENEMY_SPACING;
    const int memberColumns = std::max(1, static_cast<int>(width / MEMBER_SPACING));
    const int memberRows = (members + memberColumns - 1) / memberColumns;
    // The battle area's floor: members walk on it and corpses land and come to rest on it, as in
    // play. Without it corpses fall for ever, and what they cost on the ground never shows.
    const float depth = static_cast<float>(memberRows) * MEMBER_SPACING + 1 +
                        static_cast<float>((enemies + enemyColumns - 1) / enemyColumns) * ENEMY_SPACING;
    SceneObject& floor = w.CreateObject("BenchFloor");
    floor.SetLayer(LayerNo::GROUND);
    // The box is placed by its middle, so half the thickness down puts its top at y = 0, the
    // height both blocks are placed at.
    floor.GetTransform().SetPosition({0, -GROUND_THICKNESS * 0.5f, depth * 0.5f});
    floor.AddComponent<BoxCollider>().SetSize(
        {width + GROUND_MARGIN * 2, GROUND_THICKNESS, depth + GROUND_MARGIN * 2});
    const TemplateId enemy = w.Templates().Find(CROWD_ENEMY_TEMPLATE);
    for (int i = 0; settings.withEnemies && i < enemies; ++i) {
        // Rows start one metre beyond the member block: with 25 member rows the first enemies
        // stand at z = 21 and the last members at 19.2, 1.8 m apart.
        const Vec3 at{static_cast<float>(i % enemyColumns) * ENEMY_SPACING - width * 0.5f, 0,
                      static_cast<float>(memberRows) * MEMBER_SPACING + 1 +
                          static_cast<float>(i / enemyColumns) * ENEMY_SPACING};
        SceneObject& e = settings.standInEnemies ? StandInEnemy(w, at)
                                                 : w.Instantiate(enemy, at, QuatFromEuler({0, 180, 0}));
        _enemies.emplace_back(e.GetComponent<EnemyCore>());
    }
    w.Tick();
    for (const Handle<EnemyCore>& e : _enemies) {
        e->StartAction();
    }
    const TemplateId small = w.Templates().Find(SMALL_CROWD_MEMBER_TEMPLATE);
    const TemplateId big = w.Templates().Find(BIG_CROWD_MEMBER_TEMPLATE);
    for (int i = 0; i < members; ++i) {
        const Vec3 at{static_cast<float>(i % memberColumns) * MEMBER_SPACING - width * 0.5f, 0,
                      static_cast<float>(i / memberColumns) * MEMBER_SPACING};
        // The big ones are the first of each hundred: at 10 per hundred, members 0 to 9, 100 to
        // 109 and so on. A crowd no larger than bigPerHundred is therefore all big.
        SceneObject& m = w.Instantiate(i % 100 < settings.bigPerHundred ? big : small, at, QUAT_IDENTITY);
        _members.emplace_back(m.GetComponent<CrowdPlayerCore>());
        // Passes the scene's own list by address; the enemies were added before this loop, so it
        // is not growing while the members start.
        _members.back()->StartAction(&_enemies);
    }

    // The player's view of the fight: behind and above the crowd, looking at the front lines.
    SceneObject& eye = w.CreateObject("BenchCamera");
    const float front = static_cast<float>(memberRows) * MEMBER_SPACING;
    eye.GetTransform().SetPosition({0, 14, -10});
    eye.GetTransform().LookAt({0, 0, front});
    eye.AddComponent<Camera>().SetFarClip(200);

    w.TickSeconds(settings.closeSeconds);
}

int BattleBenchScene::LivingEnemies() const {
    int n = 0;
    for (const Handle<EnemyCore>& e : _enemies) {
        // The handle is tested before it is followed, since an enemy may be gone from the world by
        // now; such a one is not counted as living.
        n += e && !e->IsDead() ? 1 : 0;
    }
    return n;
}

int BattleBenchScene::LivingMembers() const {
    int n = 0;
    for (const Handle<CrowdPlayerCore>& m : _members) {
        // A parked member is inactive, so the hierarchy check leaves it out whatever IsDead says.
        n += m && m->Owner().IsActiveInHierarchy() && !m->IsDead() ? 1 : 0;
    }
    return n;
}

} // namespace crowdrig

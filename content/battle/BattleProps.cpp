/*
 * Builds scene objects from checked battle plans. BuildContent makes the root, lays an unseen
 * floor under it and hands each prop to BuildProp, which picks the build by kind: groups of enemy
 * spawners, walls, a wall carried along a route, a rotating bar, or an instance of a registered
 * template. Positions stay local to the parent, so the content can be put down anywhere as one
 * piece. Values are used as they come, because ranges were checked when the layout was read.
 * Components are set up after they are added, so a build scope stays open until the objects are
 * complete.
 */
#include "content/battle/BattleProps.h"

#include "content/battle/BattleContent.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "game/battle/DestructibleWall.h"
#include "game/battle/EnemySpawner.h"
#include "game/battle/Rotator.h"
#include "game/battle/RoundTripObject.h"
#include "game/core/LayerNo.h"
#include "game/core/Logger.h"

#include <algorithm>
#include <string>

namespace crowdrig {

namespace {

constexpr float WALL_HEIGHT = 1.0f;
constexpr float FLOOR_TILE = 6.0f;
// The x offset in BuildContent is one whole tile, which centres the floor for two tiles across;
// another count needs another offset.
constexpr int FLOOR_TILES_X = 2;
constexpr int FLOOR_TILES_Z = 5;
constexpr float WALL_DEPTH = 0.5f;
const Color WALL_COLOR = Color::FromHex(0xD9C5A0);
const Color ROTATOR_COLOR = Color::FromHex(0xFF9F0A);
const Color ROTATOR_HUB_COLOR = Color::FromHex(0x3A3A3C);

/// Facing the player is a half turn about y from the content's own forward.
Quat FacingPlayer(float rotationY) {
    // Turns the object's +z toward the player, so a rotationY of 90 becomes 270 in the content's
    // frame.
    return QuatFromEuler(Vec3(0, 180.0f + rotationY, 0));
}

// Spawner groups are turned to face the player. Walls and rotators keep the content's axes, so
// their -z side is the one the player sees and route points read as written in the layout.
SceneObject& Place(World& world, const char* name, const BattlePropPlan& plan, SceneObject& parent,
                   bool facePlayer) {
    SceneObject& object = world.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(plan.position);
    object.GetTransform().SetLocalRotation(facePlayer ? FacingPlayer(plan.rotationY)
                                                      : QuatFromEuler(Vec3(0, plan.rotationY, 0)));
    return object;
}

void AddSpawner(World& world, SceneObject& parent, EnemyType type, const Vec3& localPosition,
                float targetRadius) {
    SceneObject& marker = world.CreateObject("EnemySpawner", &parent);
    marker.GetTransform().SetLocalPosition(localPosition);
    auto& spawner = marker.AddComponent<EnemySpawner>();
    spawner.SetEnemyType(type);
    // Both templates are set whatever the type, and the type tells the spawner which enemy is
    // meant. They are looked up by name here, so they must be registered before a content is
    // built.
    spawner.SetEnemyCrowdTemplate(world.Templates().Find(CROWD_ENEMY_TEMPLATE));
    spawner.SetEnemyBossTemplate(world.Templates().Find(BOSS_ENEMY_TEMPLATE));
    spawner.SetTargetAreaRadius(targetRadius);
}

/// Offsets of a formation in the spawner's frame: +z toward the player, rows going back.
std::vector<Vec3> FormationOffsets(const BattlePropPlan& plan) {
    // Centres the block on the spawner's origin. With 3 rows, 4 columns and spacing 1.2, depth is
    // 2.4, the rows lie at z 1.2, 0 and -1.2, and each row of a grid has x -1.8, -0.6, 0.6 and
    // 1.8.
    std::vector<Vec3> offsets;
    const float depth = static_cast<float>(plan.rows - 1) * plan.spacing;
    for (int row = 0; row < plan.rows; ++row) {
        // A wedge starts with one enemy nearest the player and gains one per row until it reaches
        // the column count: 5 rows by 3 columns give 1, 2, 3, 3, 3.
        const int count =
            plan.formation == BattleFormation::Wedge ? std::min(plan.columns, 1 + row) : plan.columns;
        const float z = depth * 0.5f - static_cast<float>(row) * plan.spacing;
        for (int column = 0; column < count; ++column) {
            // Centred by the row's own count, so wedge rows stay symmetric: two enemies stand half
            // a spacing either side of the middle.
            const float x =
                (static_cast<float>(column) - static_cast<float>(count - 1) * 0.5f) * plan.spacing;
            offsets.emplace_back(x, 0, z);
        }
    }
    return offsets;
}

SceneObject& BuildWall(World& world, const BattlePropPlan& plan, SceneObject& root) {
    // A body on the wall's root makes the volume on the model report to the wall, and the volume
    // goes with the model when the wall falls.
    auto& body = root.AddComponent<RigidBody>();
    // The wall is placed by its transform or carried by a round trip; gravity and contacts must
    // not move it.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& wall = root.AddComponent<DestructibleWall>();
    wall.SetRandomHealthRange(plan.healthMin, plan.healthMax);

    SceneObject& model = world.CreateObject("WallModel", &root);
    // Raised by half its height so that the wall stands on the prop's ground point instead of
    // sinking into it.
    model.GetTransform().SetLocalPosition(Vec3(0, WALL_HEIGHT * 0.5f, 0));
    const Vec3 size(plan.width, WALL_HEIGHT, WALL_DEPTH);
    model.AddComponent<MeshRenderer>(MeshBuilder::BevelledBox(size, 0.08f),
                                     std::make_shared<Material>(WALL_COLOR));
    auto& volume = model.AddComponent<BoxCollider>();
    // The same size as the mesh, so hits match what is seen; a change to one must reach the other.
    volume.SetSize(size);
    volume.SetTrigger(true);
    wall.SetWallModel(model);

    SceneObject& label = world.CreateObject("HealthText", &root);
    // On the player's side of the wall: z is -0.25 for the front face and another -0.05 to keep
    // the text clear of it, -0.3 in all.
    label.GetTransform().SetLocalPosition(Vec3(0, WALL_HEIGHT * 0.55f, -WALL_DEPTH * 0.5f - 0.05f));
    auto& text = label.AddComponent<WorldText>();
    text.SetWorldHeight(0.75f);
    text.Style().color = COLOR_WHITE;
    text.Style().bold = true;
    text.Style().outlineWidth = 3;
    text.Style().outlineColor = Color::FromHex(0x1C1C1E);
    wall.SetHealthText(text);

    // Hangs from the root, not the model, so that the burst does not go with the model when the
    // wall falls.
    SceneObject& burst = world.CreateObject("DestructEffect", &root);
    burst.GetTransform().SetLocalPosition(Vec3(0, WALL_HEIGHT * 0.5f, 0));
    auto& effect = burst.AddComponent<ParticleSystem>();
    ParticleSettings& settings = effect.Settings();
    // Waits for the wall to fall instead of bursting when the content appears. The burst of 40
    // stays under the limit of 60 particles.
    settings.playOnStart = false;
    settings.burstCount = 40;
    settings.startLifetime = 1.0f;
    settings.startSpeedMin = 2;
    settings.startSpeedMax = 6;
    settings.startSizeMin = 0.12f;
    settings.startSizeMax = 0.3f;
    settings.startColor = WALL_COLOR;
    settings.startColorAlt = Color::FromHex(0xB8A47F);
    settings.gravity = 12;
    settings.fadeOut = true;
    settings.maxParticles = 60;
    wall.SetDestructEffect(effect);
    return root;
}

} // namespace

SceneObject& BattleProps::BuildContent(World& world, const BattleContentPlan& plan) {
    // Covers the whole tree, so the props are all in place before it closes. BuildProp opens a
    // scope of its own because it can also be called alone.
    World::BuildScope scope(world);
    SceneObject& root = world.CreateObject(plan.name);
    // Invisible floor tiles for the corpses to fall on. Their top sits just under the road, so
    // that standing bodies never touch them, and each tile is small enough for the grid.
    SceneObject& floor = world.CreateObject("CorpseFloor", &root);
    floor.SetLayer(LayerNo::GROUND);
    for (int x = 0; x < FLOOR_TILES_X; ++x) {
        for (int z = 0; z < FLOOR_TILES_Z; ++z) {
            SceneObject& tile = world.CreateObject("FloorTile", &floor);
            tile.SetLayer(LayerNo::GROUND);
            // Tile centres lie at x -3 and 3, and at z -3, 3, 9, 15 and 21. The floor thus spans
            // 12 across and runs from 6 in front of the content root to 24 behind it. With a
            // thickness of 0.1, its top is at -0.02.
            tile.GetTransform().SetLocalPosition(
                Vec3((static_cast<float>(x) + 0.5f) * FLOOR_TILE - FLOOR_TILE, -0.07f,
                     (static_cast<float>(z) - 0.5f) * FLOOR_TILE));
            tile.AddComponent<BoxCollider>().SetSize(Vec3(FLOOR_TILE, 0.1f, FLOOR_TILE));
        }
    }
    for (const BattlePropPlan& prop : plan.props) {
        BuildProp(world, prop, root);
    }
    return root;
}

SceneObject& BattleProps::BuildProp(World& world, const BattlePropPlan& plan, SceneObject& parent) {
    World::BuildScope scope(world);
    switch (plan.kind) {
    case BattlePropKind::CrowdEnemySpawner: {
        SceneObject& formation = Place(world, "CrowdFormation", plan, parent, true);
        for (const Vec3& offset : FormationOffsets(plan)) {
            AddSpawner(world, formation, EnemyType::Crowd, offset, plan.targetRadius);
        }
        return formation;
    }
    case BattlePropKind::BossEnemySpawner: {
        SceneObject& group = Place(world, "BossFormation", plan, parent, true);
        // One spawner at the group's origin; the group supplies the position and the turn toward
        // the player, as for a crowd.
        AddSpawner(world, group, EnemyType::Boss, Vec3(0), plan.targetRadius);
        return group;
    }
    case BattlePropKind::DestructibleWall:
        return BuildWall(world, plan, Place(world, "DestructibleWall", plan, parent, false));
    case BattlePropKind::RoundTripWall: {
        SceneObject& root = Place(world, "RoundTripWall", plan, parent, false);
        // The points and the moving wall are siblings under a root that stays put. If the points
        // hung from the wall, they would travel with it and the route would shift.
        SceneObject& points = world.CreateObject("RoutePoints", &root);
        for (size_t i = 0; i < plan.route.size(); ++i) {
            SceneObject& point = world.CreateObject("Point" + std::to_string(i), &points);
            point.GetTransform().SetLocalPosition(plan.route[i]);
        }
        SceneObject& moved = world.CreateObject("DestructibleWall", &root);
        // The health, body and volume go on the moving child, so they travel with it, while the
        // trip component sits on the root.
        BuildWall(world, plan, moved);
        auto& trip = root.AddComponent<RoundTripObject>();
        trip.SetTotalAnimTime(plan.totalAnimTime);
        trip.SetAnimDelay(plan.animDelay);
        trip.SetModel(moved);
        trip.SetRoutePoints(points);
        return root;
    }
    case BattlePropKind::Rotator: {
        SceneObject& root = Place(world, "Rotator", plan, parent, false);
        root.AddComponent<Rotator>().speed = plan.speed;
        SceneObject& bar = world.CreateObject("Bar", &root);
        bar.GetTransform().SetLocalPosition(Vec3(0, 0.5f, 0));
        const Vec3 size(plan.length, 0.35f, 0.35f);
        bar.AddComponent<MeshRenderer>(MeshBuilder::BevelledBox(size, 0.06f),
                                       std::make_shared<Material>(ROTATOR_COLOR));
        SceneObject& hub = world.CreateObject("Hub", &root);
        // The hub is 0.8 high and centred at 0.4, so it rises from the ground past the bar at 0.5.
        hub.GetTransform().SetLocalPosition(Vec3(0, 0.4f, 0));
        hub.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(0.3f, 0.8f, 12),
                                       std::make_shared<Material>(ROTATOR_HUB_COLOR));
        return root;
    }
    // Leaves the switch for the lookup by name below.
    case BattlePropKind::Template:
        break;
    }
    const TemplateId id = world.Templates().Find(plan.templateName);
    // The template may be gone since the layout was checked. The caller is still owed an object,
    // so an empty one takes the prop's place and the rest of the content gets built.
    if (!id) {
        Logger::Error("BattleProps: template \"" + plan.templateName + "\" is not registered; " +
                      parent.Name() + " places nothing there");
        return Place(world, plan.templateName.c_str(), plan, parent, false);
    }
    SceneObject& placed = world.Instantiate(id, &parent);
    // Replaces the instance's own local position and rotation. There is no half turn here, so an
    // enemy placed directly, unlike one from a spawner, is not turned toward the player unless
    // rotationY does it.
    placed.GetTransform().SetLocalPosition(plan.position);
    placed.GetTransform().SetLocalRotation(QuatFromEuler(Vec3(0, plan.rotationY, 0)));
    return placed;
}

} // namespace crowdrig

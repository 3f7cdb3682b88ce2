/*
 * Turns a stage layout into scene objects. BuildStage makes the tagged root, then the road, the
 * spawn point, one battle area per layout entry and the goal, and last the Stage component that
 * receives the areas in layout order. Positions are local to the parent object, so each helper
 * works in the coordinates of the node it fills. Components that refer to other objects are added
 * after those objects exist and get them through setters. Drawing and physics are kept apart:
 * planes and boxes show the road, while meshless collider tiles just below it carry the fighters.
 */
#include "content/stage/StageBuilder.h"

#include "content/battle/BattleContentLayout.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/BattleArea.h"
#include "game/core/LayerNo.h"
#include "game/core/Logger.h"
#include "game/core/TagName.h"
#include "game/level/GoalArea.h"
#include "game/level/Stage.h"

#include <fmt/format.h>

#include <algorithm>

namespace crowdrig {

namespace {

// Widths run along x and lengths along z; the road is centred on x = 0, so it spans -5 to 5.
constexpr float ROAD_WIDTH = 10.0f;
constexpr float EDGE_WIDTH = 0.8f;
constexpr float ROAD_START = -14.0f;    // behind the build area
constexpr float ROAD_PAST_GOAL = 14.0f; // so the road runs on under the goal arch
constexpr float DEAD_AREA_WIDTH = 16.0f;
constexpr float DEAD_AREA_DEPTH = 2.0f;
constexpr float BATTLE_PAD_LENGTH = 26.0f;
constexpr float DASH_LENGTH = 1.6f;
constexpr float DASH_GAP = 2.4f;
/// The road's ground: collider tiles under its surface, on which fighters land. Each tile spans a
/// few broadphase cells only; the tops sit just under the road, as the corpse floor's do, so that
/// standing bodies never touch them.
constexpr float GROUND_TILE_LENGTH = 6.0f;
// The height of a tile's upper face, not of its centre: BuildRoad takes off half the thickness,
// which centres a tile at -0.02 - 0.05 = -0.07.
constexpr float GROUND_TOP = -0.02f;
constexpr float GROUND_THICKNESS = 0.1f;

// Each call makes a new material; objects that should share one must be given the same pointer, as
// the dashes are.
std::shared_ptr<Material> Flat(uint32_t hex) {
    return std::make_shared<Material>(Color::FromHex(hex));
}

// Returns the box so that the caller can go on with it, as BuildGoal does to tag the goal line.
SceneObject& AddBox(World& world, SceneObject& parent, std::string name, const Vec3& position,
                    const Vec3& size, uint32_t hex) {
    SceneObject& object = world.CreateObject(std::move(name), &parent);
    object.GetTransform().SetLocalPosition(position);
    object.AddComponent<MeshRenderer>(MeshBuilder::Box(size), Flat(hex));
    return object;
}

/// A node whose children, in order, are the route points.
SceneObject& AddRoute(World& world, SceneObject& parent, std::string name, const std::vector<Vec3>& points) {
    SceneObject& node = world.CreateObject(std::move(name), &parent);
    for (size_t i = 0; i < points.size(); ++i) {
        SceneObject& point = world.CreateObject(fmt::format("Point{}", i), &node);
        // The node itself is not moved, so the points keep the coordinates of the area it hangs
        // under.
        point.GetTransform().SetLocalPosition(points[i]);
    }
    return node;
}

// With goalZ = 100 the road ends at 114, is 128 long and has its middle at 50. The Road object
// stands at that middle, so whatever hangs under it must give its z relative to 50.
void BuildRoad(World& world, SceneObject& stage, float goalZ) {
    const float end = goalZ + ROAD_PAST_GOAL;
    const float length = end - ROAD_START;
    const float middle = (ROAD_START + end) * 0.5f;
    SceneObject& road = world.CreateObject("Road", &stage);
    road.GetTransform().SetLocalPosition({0, 0.01f, middle});
    road.AddComponent<MeshRenderer>(MeshBuilder::Plane({ROAD_WIDTH, length}), Flat(StagePalette::LANE));
    for (const float side : {-1.0f, 1.0f}) {
        // Each edge is centred at 5.4 and covers 5.0 to 5.8, flush with the road's side; z is 0
        // because the parent already stands at the middle.
        AddBox(world, road, side < 0 ? "EdgeLeft" : "EdgeRight",
               {side * (ROAD_WIDTH + EDGE_WIDTH) * 0.5f, 0.1f, 0}, {EDGE_WIDTH, 0.2f, length},
               StagePalette::EDGE);
    }
    // A child of the stage, not of Road: it stays at the stage's origin, so the tiles take stage z
    // directly and the road's lift of 0.01 does not raise them.
    SceneObject& ground = world.CreateObject("RoadGround", &stage);
    ground.SetLayer(LayerNo::GROUND);
    const float groundWidth = ROAD_WIDTH + EDGE_WIDTH * 2;
    for (float z = ROAD_START; z < end; z += GROUND_TILE_LENGTH) {
        // The last row is cut to end with the road: with end = 114 the rows start at -14, -8 and
        // so on up to 112, and that last one is 2 long instead of 6.
        const float tileLength = std::min(GROUND_TILE_LENGTH, end - z);
        // Two tiles make a row. The ground is 11.6 wide with the edges, so each tile is 5.8 wide,
        // centred at -2.9 or 2.9, and they meet at x = 0.
        for (const float side : {-1.0f, 1.0f}) {
            SceneObject& tile = world.CreateObject("GroundTile", &ground);
            tile.SetLayer(LayerNo::GROUND);
            tile.GetTransform().SetLocalPosition(
                {side * groundWidth * 0.25f, GROUND_TOP - GROUND_THICKNESS * 0.5f, z + tileLength * 0.5f});
            tile.AddComponent<BoxCollider>().SetSize({groundWidth * 0.5f, GROUND_THICKNESS, tileLength});
        }
    }
    // Dashes down the middle give the eye speed and distance.
    auto dashMesh = MeshBuilder::Box({0.4f, 0.04f, DASH_LENGTH});
    auto dashMaterial = Flat(StagePalette::DASH);
    SceneObject& dashes = world.CreateObject("Dashes", &road);
    // Here z is a dash's centre, one every 4 units from -11.6. With end = 114 the loop stops below
    // 111.6, so the last dash is at 108.4 and none hangs over the road's end.
    for (float z = ROAD_START + DASH_GAP; z < end - DASH_GAP; z += DASH_LENGTH + DASH_GAP) {
        SceneObject& dash = world.CreateObject("Dash", &dashes);
        dash.GetTransform().SetLocalPosition({0, 0.04f, z - middle});
        dash.AddComponent<MeshRenderer>(dashMesh, dashMaterial);
    }
}

// Builds the area's children first and the BattleArea component last, since the setters need the
// ground and both route nodes. The index only makes the object's name distinct.
SceneObject& BuildBattleArea(World& world, SceneObject& stage, const BattleAreaLayout& layout, size_t index) {
    SceneObject& object = world.CreateObject(fmt::format("BattleArea{}", index), &stage);
    object.GetTransform().SetLocalPosition(layout.position);

    SceneObject& ground = world.CreateObject("Ground", &object);
    ground.GetTransform().SetLocalPosition(layout.ground);
    // A slightly darker pad under the fight, so each area reads as a place on the road.
    SceneObject& pad = world.CreateObject("BattlePad", &object);
    // Follows the content ground in z only and stays on the area's centre line. The height of 0.02
    // keeps it above the road's 0.01, so the two planes do not flicker for an area placed at
    // height 0.
    pad.GetTransform().SetLocalPosition({0, 0.02f, layout.ground.z});
    pad.AddComponent<MeshRenderer>(MeshBuilder::Plane({ROAD_WIDTH - 1.0f, BATTLE_PAD_LENGTH}),
                                   Flat(StagePalette::BATTLE_PAD));

    SceneObject& joint = AddRoute(world, object, "JointRouteCheckpoints", layout.jointRoute);
    SceneObject& content = AddRoute(world, object, "ContentRouteCheckpoints", layout.contentRoute);

    SceneObject& dead = world.CreateObject("DeadArea", &object);
    dead.SetTag(std::string(TagName::DEAD_AREA));
    dead.SetLayer(LayerNo::DEAD_AREA);
    dead.GetTransform().SetLocalPosition(layout.deadArea);
    auto& volume = dead.AddComponent<BoxCollider>();
    volume.SetSize({DEAD_AREA_WIDTH, 4.0f, DEAD_AREA_DEPTH});
    // A trigger reports overlaps without pushing bodies back, so enemies can enter the volume.
    volume.SetTrigger(true);

    auto& area = object.AddComponent<BattleArea>();
    area.SetExistsBoss(layout.existsBoss);
    area.SetGroundTransform(ground);
    area.SetJointRouteCheckpoints(joint);
    area.SetContentRouteCheckpoints(content);
    AssignBattleContentSet(world, area, layout.contentSet);
    return object;
}

/// `side` is -1 on the left pillar, 1 on the right one.
ParticleSystem& AddConfetti(World& world, SceneObject& parent, std::string name, const Vec3& position,
                            float side) {
    SceneObject& object = world.CreateObject(std::move(name), &parent);
    object.GetTransform().SetLocalPosition(position);
    // The cones lean back toward the player and in over the road, so the confetti rains over
    // the goal line in the picture of the win.
    object.GetTransform().SetLocalEulerAngles({-25, 0, side * 18});
    auto& confetti = object.AddComponent<ParticleSystem>();
    ParticleSettings& s = confetti.Settings();
    // Nothing is emitted when the stage appears; BuildGoal hands the effects to GoalArea instead.
    s.playOnStart = false;
    s.burstCount = 110;
    s.emissionRate = 60;
    s.duration = 1.0f;
    s.startLifetime = 3.0f;
    s.startSpeedMin = 4;
    s.startSpeedMax = 8.5f;
    s.startSizeMin = 0.2f;
    s.startSizeMax = 0.4f;
    s.startColor = Color::FromHex(StagePalette::CONFETTI_A);
    s.startColorAlt = Color::FromHex(StagePalette::CONFETTI_B);
    s.gravity = 4;
    s.spreadDegrees = 40;
    // Pieces vanish by shrinking and keep their full colour to the end.
    s.fadeOut = false;
    s.shrink = true;
    return confetti;
}

void BuildGoal(World& world, SceneObject& stage, const Vec3& position) {
    SceneObject& goal = world.CreateObject("GoalArea", &stage);
    goal.GetTransform().SetLocalPosition(position);
    // The pillars' centres stand at 5 + 0.6 = 5.6 on either side, just outside the road's surface.
    const float half = ROAD_WIDTH * 0.5f + 0.6f;
    for (const float side : {-1.0f, 1.0f}) {
        SceneObject& pillar = world.CreateObject(side < 0 ? "PillarLeft" : "PillarRight", &goal);
        pillar.GetTransform().SetLocalPosition({side * half, 2.5f, 0});
        pillar.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(0.5f, 5.0f, 12),
                                          Flat(StagePalette::GOAL_PILLAR));
        SceneObject& cap = world.CreateObject("Cap", &pillar);
        // Local to the pillar, which is itself at 2.5, so the cap sits at 5.4 above the goal's
        // origin.
        cap.GetTransform().SetLocalPosition({0, 2.9f, 0});
        cap.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.75f, 10, 6), Flat(StagePalette::GOAL_BANNER));
    }
    AddBox(world, goal, "Banner", {0, 5.0f, 0}, {half * 2, 1.4f, 0.5f}, StagePalette::GOAL_BANNER);
    AddBox(world, goal, "GoalLine", {0, 0.03f, 0}, {ROAD_WIDTH, 0.04f, 0.8f}, 0xFFFFFF)
        .SetTag(std::string(TagName::GOAL_LINE));
    // An empty marker 2 units past the goal line, on the stretch of road that runs on behind it.
    SceneObject& firstMan = world.CreateObject("FirstManPos", &goal);
    firstMan.GetTransform().SetLocalPosition({0, 0, 2});

    std::vector<Handle<ParticleSystem>> confetti;
    confetti.emplace_back(AddConfetti(world, goal, "ConfettiLeft", {-half, 5.0f, 0}, -1));
    confetti.emplace_back(AddConfetti(world, goal, "ConfettiRight", {half, 5.0f, 0}, 1));
    // Added once the confetti and the marker exist, as it is given both.
    auto& area = goal.AddComponent<GoalArea>();
    area.SetConfettiEffects(std::move(confetti));
    area.SetFirstManPos(&firstMan);
}

} // namespace

SceneObject& BuildStage(World& world, const StageLayout& layout) {
    SceneObject& stage = world.CreateObject(layout.name);
    stage.SetTag(std::string(TagName::STAGE));
    BuildRoad(world, stage, layout.goal.z);

    SceneObject& spawn = world.CreateObject("PlayerSpawnPoint", &stage);
    spawn.SetTag(std::string(TagName::PLAYER_SPAWN_POINT));

    std::vector<Handle<BattleArea>> areas;
    for (size_t i = 0; i < layout.battleAreas.size(); ++i) {
        SceneObject& area = BuildBattleArea(world, stage, layout.battleAreas[i], i);
        areas.emplace_back(area.GetComponent<BattleArea>());
    }
    BuildGoal(world, stage, layout.goal);
    // The areas keep the order of the layout, which is also the order in which their joint routes
    // link up.
    stage.AddComponent<Stage>().SetBattleAreas(std::move(areas));
    return stage;
}

} // namespace crowdrig

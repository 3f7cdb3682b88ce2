#pragma once
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace crowdrig {

/// The kinds of prop a battle layout places; Template covers any other registered template.
enum class BattlePropKind {
    CrowdEnemySpawner = 0,
    BossEnemySpawner = 1,
    DestructibleWall = 2,
    RoundTripWall = 3,
    Rotator = 4,
    Template = 5,
};

/// How a crowd spawner lays out its enemies.
enum class BattleFormation { Grid = 0, Wedge = 1 };

/// One prop of a battle layout, checked. Positions are local to the content root; a rotation of
/// 0 faces the player (toward -z).
struct BattlePropPlan {
    BattlePropKind kind = BattlePropKind::Template;
    std::string templateName;
    Vec3 position{0};
    float rotationY = 0;

    // Enemy spawners, crowd or boss: the radius of their enemies' target area, the volume that
    // turns the fighters who enter it toward the enemy. 0: the enemy template's own.
    float targetRadius = 0;

    // Crowd spawner: rows away from the player, columns across, `spacing` apart, centred.
    BattleFormation formation = BattleFormation::Grid;
    int rows = 0;
    int columns = 0;
    float spacing = 0;

    // Walls, still or moving: width across and starting health range.
    float width = 0;
    int healthMin = 0;
    int healthMax = 0;

    // Round trip: route points local to the prop, one pass time, start delay.
    std::vector<Vec3> route;
    float totalAnimTime = 0;
    float animDelay = 0;

    // Rotator: a bar of `length` turning `speed` degrees per second.
    float speed = 0;
    float length = 0;
};

/// A checked battle layout: its name (the file stem) and its props.
struct BattleContentPlan {
    std::string name;
    std::vector<BattlePropPlan> props;
};

} // namespace crowdrig

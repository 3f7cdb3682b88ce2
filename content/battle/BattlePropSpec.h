#pragma once
#include "engine/math/Math.h"

namespace crowdrig {

/// What a placed battle prop is.
enum class BattlePropKind {
    CrowdEnemySpawner = 0,
    BossSpawner = 1,
    DestructibleWall = 2,
    RoundTripMover = 3,
    Rotator = 4,
    Coin = 5,
};

/// One prop placed in a battle content, as a level layout describes it. Positions are local to the
/// content root; a rotation of 0 faces the player (toward -z).
struct BattlePropSpec {
    BattlePropKind kind = BattlePropKind::CrowdEnemySpawner;
    Vec3 position{0, 0, 0};
    float rotationY = 0.0f; // degrees about y, added to the facing toward the player

    // Spawners: `enemyCount` enemies in rows of `formationColumns`, `spacing` apart, the block
    // centred on `position`. A boss spawner usually places one.
    int enemyCount = 1;
    int formationColumns = 5;
    float spacing = 1.2f;

    // Destructible wall: starting health drawn from [wallHealthMin, wallHealthMax].
    int wallHealthMin = 5;
    int wallHealthMax = 10;
    Vec3 wallSize{4.0f, 2.0f, 0.6f};

    // Round-trip mover: travels from `position` to `position + moverOffset` in `moverPeriod`
    // seconds and back, after `moverDelay` seconds. It carries a wall when `moverCarriesWall`.
    Vec3 moverOffset{4.0f, 0.0f, 0.0f};
    float moverPeriod = 3.0f;
    float moverDelay = 0.0f;
    bool moverCarriesWall = false;

    // Rotator: a spinning bar turning `rotatorSpeed` degrees per second.
    float rotatorSpeed = 90.0f;
    float rotatorLength = 6.0f;
};

} // namespace crowdrig

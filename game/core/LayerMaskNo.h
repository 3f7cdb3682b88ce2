/*
 * Turns each number in LayerNo into an int with only that bit set, worked out at compile time, so
 * a layer renumbered there moves its mask along. Join masks with | to select several layers:
 * PLAYER | ENEMY is 512 + 4096 = 4608.
 */
#pragma once
#include "game/core/LayerNo.h"

namespace crowdrig {

/// Single-bit masks of the named layers, for ray casts and overlaps.
struct LayerMaskNo final {
    static constexpr int DEFAULT = 1 << LayerNo::DEFAULT;
    static constexpr int TRANSPARENT_FX = 1 << LayerNo::TRANSPARENT_FX;
    static constexpr int IGNORE_RAYCAST = 1 << LayerNo::IGNORE_RAYCAST;
    static constexpr int WATER = 1 << LayerNo::WATER;
    static constexpr int UI = 1 << LayerNo::UI;
    static constexpr int RAGDOLL = 1 << LayerNo::RAGDOLL;
    // Layer 8 gives 1 << 8 = 256. Passing the bare layer number 8 as a mask would select layer 3
    // instead.
    static constexpr int GROUND = 1 << LayerNo::GROUND;
    static constexpr int PLAYER = 1 << LayerNo::PLAYER;
    static constexpr int COIN = 1 << LayerNo::COIN;
    static constexpr int RENDER_TEXTURE_TARGET = 1 << LayerNo::RENDER_TEXTURE_TARGET;
    static constexpr int ENEMY = 1 << LayerNo::ENEMY;
    static constexpr int PLAYER_CROWD = 1 << LayerNo::PLAYER_CROWD;
    static constexpr int VEHICLE_PARTS = 1 << LayerNo::VEHICLE_PARTS;
    static constexpr int PARTS_CELL_SNAP_COLLIDER = 1 << LayerNo::PARTS_CELL_SNAP_COLLIDER;
    static constexpr int PLAYER_ATTACK_AREA = 1 << LayerNo::PLAYER_ATTACK_AREA;
    static constexpr int DEAD_AREA = 1 << LayerNo::DEAD_AREA;
};

} // namespace crowdrig

/*
 * Names the layers by bit position, not by mask; LayerMaskNo shifts 1 by each number, so two
 * layers sharing a number would share a mask.
 */
#pragma once

namespace crowdrig {

/// The scene's layer numbers. Layers 3 and 6 are not named.
struct LayerNo final {
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int WATER = 4;
    static constexpr int UI = 5;
    static constexpr int RAGDOLL = 7;
    static constexpr int GROUND = 8;
    static constexpr int PLAYER = 9;
    static constexpr int COIN = 10;
    static constexpr int RENDER_TEXTURE_TARGET = 11;
    static constexpr int ENEMY = 12;
    static constexpr int PLAYER_CROWD = 13;
    static constexpr int VEHICLE_PARTS = 14;
    static constexpr int PARTS_CELL_SNAP_COLLIDER = 15;
    static constexpr int PLAYER_ATTACK_AREA = 16;
    // LayerMaskExtensions::Contains takes layers modulo 32, so a layer numbered 32 would be read
    // as DEFAULT.
    static constexpr int DEAD_AREA = 17;
};

} // namespace crowdrig

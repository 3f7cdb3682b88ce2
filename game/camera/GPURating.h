#pragma once
#include "engine/platform/HardwareFacts.h"
#include "game/camera/DeviceRank.h"

#include <string>

namespace crowdrig {

/// The graphics device, scored on threading, shader level and memory. Never VERY_LOW_END.
struct GPURating {
    static constexpr int HIGH_RAM = 4000;
    static constexpr int MID_RAM = 2500;
    static constexpr int LOW_RAM = 1200;
    static constexpr int HIGH_SHADER = 50;
    static constexpr int MID_SHADER = 45;
    static constexpr int LOW_SHADER = 40;
    static constexpr int HIGH_END = 5;
    static constexpr int MID_END = 3;
    static constexpr int LOW_END = 1;
    static constexpr int HIGH_POINT = 3;
    static constexpr int MID_POINT = 2;
    static constexpr int LOW_POINT = 1;
    static constexpr int NO_POINT = 0;

    int id = 0;
    std::string model;
    bool isMultiThreaded = false;
    int shaderLvl = 0; // 45 means level 4.5
    int ram = 0;       // MB
    DeviceRank rank = DeviceRank::LOW_END;

    static GPURating Rate(int id, std::string model, bool isMultiThreaded, int shaderLvl, int ram);
    /// Points 1 to 8: 2 for a multithreaded device (else 1), shader level and memory 3 to 0 each.
    static int Score(bool isMultiThreaded, int shaderLvl, int ram);
    /// The running device's rating, computed on first use.
    /// The rating of the facts the bound world's platform reports (all zero without one).
    static GPURating CURRENT();
    static GPURating Of(const HardwareFacts& facts);
};

} // namespace crowdrig

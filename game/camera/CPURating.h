#pragma once
#include "engine/platform/HardwareFacts.h"
#include "game/camera/DeviceRank.h"

#include <string>

namespace crowdrig {

/// The processor and system memory, scored against three thresholds each.
struct CPURating {
    static constexpr int HIGH_RAM = 4000;
    static constexpr int MID_RAM = 2500;
    static constexpr int LOW_RAM = 1200;
    static constexpr int HIGH_CORE = 8;
    static constexpr int MID_CORE = 4;
    static constexpr int LOW_CORE = 2;
    static constexpr int HIGH_FREQ = 2000;
    static constexpr int MID_FREQ = 1700;
    static constexpr int LOW_FREQ = 1400;
    static constexpr int HIGH_END = 7;
    static constexpr int MID_END = 4;
    static constexpr int LOW_END = 1;
    static constexpr int HIGH_POINT = 3;
    static constexpr int MID_POINT = 2;
    static constexpr int LOW_POINT = 1;
    static constexpr int NO_POINT = 0;

    std::string model;
    int coreCount = 0;
    int frequency = 0; // MHz
    int ram = 0;       // MB
    DeviceRank rank = DeviceRank::VERY_LOW_END;

    /// Scores the facts and sets `rank`.
    static CPURating Rate(std::string model, int coreCount, int frequency, int ram);
    /// Points 0 to 9: core count, frequency and memory, 3, 2, 1 or 0 each.
    static int Score(int coreCount, int frequency, int ram);
    /// The running device's rating, computed on first use.
    /// The rating of the facts the bound world's platform reports (all zero without one).
    static CPURating CURRENT();
    static CPURating Of(const HardwareFacts& facts);
};

} // namespace crowdrig

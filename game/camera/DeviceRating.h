#pragma once
#include "engine/platform/HardwareFacts.h"
#include "game/camera/CPURating.h"
#include "game/camera/DeviceRank.h"
#include "game/camera/GPURating.h"

#include <string>

namespace crowdrig {

/// The whole device: the weaker of its processor and graphics ranks.
struct DeviceRating {
    std::string model;
    CPURating cpu;
    GPURating gpu;
    DeviceRank rank = DeviceRank::VERY_LOW_END;

    static DeviceRating Rate(std::string model, const CPURating& cpu, const GPURating& gpu);
    /// The running device's rating, computed on first use.
    /// The rating of the facts the bound world's platform reports (all zero without one).
    static DeviceRating CURRENT();
    static DeviceRating Of(const HardwareFacts& facts);
};

} // namespace crowdrig

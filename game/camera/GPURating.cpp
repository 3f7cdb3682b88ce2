/*
 * Turns threading, shader level and memory into a sum of points and maps that sum to a rank.
 */
#include "game/camera/GPURating.h"

#include "game/camera/CurrentHardwareFacts.h"

namespace crowdrig {

namespace {

// Limits are inclusive and tested from the top down, so they must be passed in falling order: 2500
// MB gives 2 points, 2499 gives 1.
int Points(int value, int high, int mid, int low) {
    if (value >= high) {
        return GPURating::HIGH_POINT;
    }
    if (value >= mid) {
        return GPURating::MID_POINT;
    }
    return value >= low ? GPURating::LOW_POINT : GPURating::NO_POINT;
}

} // namespace

int GPURating::Score(bool isMultiThreaded, int shaderLvl, int ram) {
    return (isMultiThreaded ? 2 : 1) + Points(shaderLvl, HIGH_SHADER, MID_SHADER, LOW_SHADER) +
           Points(ram, HIGH_RAM, MID_RAM, LOW_RAM);
}

GPURating GPURating::Rate(int id, std::string model, bool isMultiThreaded, int shaderLvl, int ram) {
    GPURating rating{id, std::move(model), isMultiThreaded, shaderLvl, ram, DeviceRank::LOW_END};
    // Multithreaded, shader level 45 and 3000 MB score 2 + 2 + 2 = 6, so HIGH_END; 3 or 4 give
    // MID_END, and less keeps the LOW_END set above.
    const int s = Score(isMultiThreaded, shaderLvl, ram);
    if (s >= HIGH_END) {
        rating.rank = DeviceRank::HIGH_END;
    } else if (s >= MID_END) {
        rating.rank = DeviceRank::MID_END;
    }
    return rating;
}

GPURating GPURating::Of(const HardwareFacts& facts) {
    return Rate(facts.gpuId, facts.gpuModel, facts.gpuMultiThreaded, facts.gpuShaderLevel, facts.gpuMemoryMB);
}

GPURating GPURating::CURRENT() {
    return Of(CurrentHardwareFacts());
}

} // namespace crowdrig

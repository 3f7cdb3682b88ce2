/*
 * Gives points for core count, clock frequency and memory, adds them up and maps the sum to a
 * device rank. Of and CURRENT only supply the facts; Rate does the ranking for both.
 */
#include "game/camera/CPURating.h"

#include "game/camera/CurrentHardwareFacts.h"

namespace crowdrig {

namespace {

int Points(int value, int high, int mid, int low) {
    // Thresholds are inclusive and tested from the top, so they must be passed in falling order.
    if (value >= high) {
        return CPURating::HIGH_POINT;
    }
    if (value >= mid) {
        return CPURating::MID_POINT;
    }
    return value >= low ? CPURating::LOW_POINT : CPURating::NO_POINT;
}

} // namespace

int CPURating::Score(int coreCount, int frequency, int ram) {
    // 8 cores, 1800 MHz and 3000 MB score 3 + 2 + 2 = 7, just enough for HIGH_END.
    return Points(coreCount, HIGH_CORE, MID_CORE, LOW_CORE) +
           Points(frequency, HIGH_FREQ, MID_FREQ, LOW_FREQ) + Points(ram, HIGH_RAM, MID_RAM, LOW_RAM);
}

CPURating CPURating::Rate(std::string model, int coreCount, int frequency, int ram) {
    // Starts at the lowest rank, which a score of 0 leaves in place; facts that are all zero end
    // up here.
    CPURating rating{std::move(model), coreCount, frequency, ram, DeviceRank::VERY_LOW_END};
    const int s = Score(coreCount, frequency, ram);
    if (s >= HIGH_END) {
        rating.rank = DeviceRank::HIGH_END;
    } else if (s >= MID_END) {
        rating.rank = DeviceRank::MID_END;
    } else if (s >= LOW_END) {
        rating.rank = DeviceRank::LOW_END;
    }
    return rating;
}

CPURating CPURating::Of(const HardwareFacts& facts) {
    return Rate(facts.cpuModel, facts.cpuCoreCount, facts.cpuFrequencyMHz, facts.systemMemoryMB);
}

CPURating CPURating::CURRENT() {
    return Of(CurrentHardwareFacts());
}

} // namespace crowdrig

/*
 * Rates hardware facts by building the processor and graphics ratings from the same facts and
 * keeping both beside the combined rank.
 */
#include "game/camera/DeviceRating.h"

#include "game/camera/CurrentHardwareFacts.h"

#include <algorithm>

namespace crowdrig {

DeviceRating DeviceRating::Rate(std::string model, const CPURating& cpu, const GPURating& gpu) {
    // The enum's numbers rise with capability, so HIGH_END with LOW_END gives LOW_END.
    return {std::move(model), cpu, gpu, std::min(cpu.rank, gpu.rank)};
}

DeviceRating DeviceRating::Of(const HardwareFacts& facts) {
    return Rate(facts.deviceModel, CPURating::Of(facts), GPURating::Of(facts));
}

DeviceRating DeviceRating::CURRENT() {
    return Of(CurrentHardwareFacts());
}

} // namespace crowdrig

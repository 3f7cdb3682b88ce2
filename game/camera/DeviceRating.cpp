#include "game/camera/DeviceRating.h"

#include "game/camera/HardwareFacts.h"

#include <algorithm>

namespace crowdrig {

DeviceRating DeviceRating::Rate(std::string model, const CPURating& cpu, const GPURating& gpu) {
    return {std::move(model), cpu, gpu, std::min(cpu.rank, gpu.rank)};
}

const DeviceRating& DeviceRating::CURRENT() {
    static const DeviceRating current =
        Rate(HardwareFacts::Current().deviceModel, CPURating::CURRENT(), GPURating::CURRENT());
    return current;
}

} // namespace crowdrig

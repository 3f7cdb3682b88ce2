#pragma once
#include <cstdint>

namespace crowdrig {

/// How capable the device is; the number is the quality level it gets.
enum class DeviceRank : int32_t {
    VERY_LOW_END = 0,
    LOW_END = 1,
    MID_END = 2,
    HIGH_END = 3,
};

} // namespace crowdrig

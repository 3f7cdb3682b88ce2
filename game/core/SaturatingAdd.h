#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace crowdrig {

/// a + b held within 32 bits: a coin balance or a level counter at its top stays there instead
/// of overflowing into a negative number.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace crowdrig

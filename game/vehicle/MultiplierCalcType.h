#pragma once
#include <cstdint>

namespace crowdrig {

/// How a part's value acts on a cannon that touches it.
enum class MultiplierCalcType : int32_t {
    Addition = 0,       // added to the cannon's additional fire rate
    Multiplication = 1, // multiplies the cannon's fire multiplier
};

} // namespace crowdrig

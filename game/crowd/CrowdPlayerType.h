#pragma once
#include <cstdint>

namespace crowdrig {

/// The two kinds of crowd member. The numbers are stored and compared: never renumber.
enum class CrowdPlayerType : int32_t {
    Small = 0,
    Big = 1,
};

} // namespace crowdrig

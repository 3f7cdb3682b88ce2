#pragma once
#include <cstdint>

namespace crowdrig {

/// Which environment a level shows. Values are stored in settings and save records: never renumber.
enum class Biome : int32_t {
    Default = 0, // the green meadow
    Canyon = 1,  // warm sand and red rock
};

/// Number of members; values run from 0 to this minus 1.
inline constexpr int32_t BIOME_COUNT = 2;

} // namespace crowdrig

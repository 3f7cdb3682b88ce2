#pragma once
#include <cstdint>

namespace crowdrig {

/// Character skins; stored by value. Values are stored in settings and save records: never renumber.
enum class CharSkin : int32_t {
    Default = 0,
    PunkGuy = 1,
};

/// Number of members; values run from 0 to this minus 1.
inline constexpr int32_t CHAR_SKIN_COUNT = 2;

} // namespace crowdrig

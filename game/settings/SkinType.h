#pragma once
#include <cstdint>

namespace crowdrig {

/// Which model set the skin preview shows. Values are stored in settings and save records: never renumber.
enum class SkinType : int32_t {
    Character = 0,
    Guitar = 1,
};

/// Number of members; values run from 0 to this minus 1.
inline constexpr int32_t SKIN_TYPE_COUNT = 2;

} // namespace crowdrig

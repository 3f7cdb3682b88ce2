#pragma once
#include <cstdint>

namespace crowdrig {

/// Vehicle body skins. Values are stored in settings and save records: never renumber.
enum class BodySkin : int32_t {
    Default = 0,
};

/// Number of members; values run from 0 to this minus 1.
inline constexpr int32_t BODY_SKIN_COUNT = 1;

} // namespace crowdrig

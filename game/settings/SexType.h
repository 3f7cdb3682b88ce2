#pragma once
#include <cstdint>

namespace crowdrig {

/// Of a bot player. Values are stored in settings and save records: never renumber.
enum class SexType : int32_t {
    Man = 0,
    Woman = 1,
};

/// Number of members; values run from 0 to this minus 1.
inline constexpr int32_t SEX_TYPE_COUNT = 2;

} // namespace crowdrig

#pragma once
#include <cstdint>

namespace crowdrig {

/// Picks the crowd or boss values of the character settings. Values are stored in settings and save records:
/// never renumber.
enum class EnemyType : int32_t {
    Crowd = 0,
    Boss = 1,
};

/// Number of members; values run from 0 to this minus 1.
inline constexpr int32_t ENEMY_TYPE_COUNT = 2;

} // namespace crowdrig

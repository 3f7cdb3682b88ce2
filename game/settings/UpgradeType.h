#pragma once
#include <cstdint>

namespace crowdrig {

/// The upgrades a player can buy. Values are stored in settings and save records: never renumber.
enum class UpgradeType : int32_t {
    DefaultWeight = 0,
    HorizontalMoveSpeed = 1,
};

/// Number of members; values run from 0 to this minus 1.
inline constexpr int32_t UPGRADE_TYPE_COUNT = 2;

} // namespace crowdrig

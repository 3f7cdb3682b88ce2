#pragma once
#include "game/settings/UpgradeType.h"

#include <string>
#include <vector>

namespace crowdrig {

class DataReader;

/// One upgrade: its icon and the cost of each level (the list's length is the top level).
struct UpgradeInfo {
    crowdrig::UpgradeType UpgradeType = crowdrig::UpgradeType::DefaultWeight;
    std::string IconSprite;
    std::vector<int32_t> UpgradeCosts;

    void Read(DataReader& reader);
};

} // namespace crowdrig

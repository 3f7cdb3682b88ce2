#pragma once
#include "game/settings/PlayerBotInfo.h"

#include <vector>

namespace crowdrig {

/// A country with its flag and its bot players.
struct CountryInfo {
    std::string Name;
    std::string FlagImage;
    std::vector<crowdrig::PlayerBotInfo> PlayerBotInfo;

    void Read(DataReader& reader);
};

} // namespace crowdrig

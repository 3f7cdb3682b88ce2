#pragma once
#include "game/settings/SexType.h"

#include <string>

namespace crowdrig {

class DataReader;

/// A named bot player of a country.
struct PlayerBotInfo {
    std::string Name;
    SexType Sex = SexType::Man;

    void Read(DataReader& reader);
};

} // namespace crowdrig

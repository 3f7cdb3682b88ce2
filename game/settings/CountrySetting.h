#pragma once
#include "engine/core/Random.h"
#include "game/settings/CountryInfo.h"
#include "game/settings/SettingsFolder.h"

namespace crowdrig {

/// Countries and their bot players.
struct CountrySetting {
    static constexpr const char* PATH = "CountrySetting";

    std::vector<CountryInfo> Countries;

    static std::optional<CountrySetting> Load(const SettingsFolder& folder,
                                              std::vector<std::string>& problems);
    void Read(DataReader& reader);

    /// A uniformly chosen country, from the world's seeded random source.
    const CountryInfo& GetRandomInfo(Random& random) const;
};

} // namespace crowdrig

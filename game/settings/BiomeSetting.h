#pragma once
#include "game/settings/BiomeInfo.h"
#include "game/settings/SettingsFolder.h"

namespace crowdrig {

/// The biomes, their order over the levels and how often they change.
struct BiomeSetting {
    static constexpr const char* PATH = "BiomeSetting";

    Biome FixedBiome = Biome::Default;
    int32_t BiomeChangeInterval = 1;
    std::vector<Biome> BiomeOrder;
    std::vector<BiomeInfo> Biomes;

    static std::optional<BiomeSetting> Load(const SettingsFolder& folder, std::vector<std::string>& problems);
    void Read(DataReader& reader);

    /// The first entry for `targetBiome`, or the first entry of all when none names it.
    const BiomeInfo& GetInfo(Biome targetBiome) const;
};

} // namespace crowdrig

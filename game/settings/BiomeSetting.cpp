#include "game/settings/BiomeSetting.h"

#include <cassert>

namespace crowdrig {

std::optional<BiomeSetting> BiomeSetting::Load(const SettingsFolder& folder,
                                               std::vector<std::string>& problems) {
    return folder.Load<BiomeSetting>(PATH, problems);
}

void BiomeSetting::Read(DataReader& reader) {
    reader.EnumIndex("_fixedBiome", FixedBiome, BIOME_COUNT);
    // A biome lasts at least one level.
    reader.Int("_biomeChangeInterval", BiomeChangeInterval, DataRange{.min = 1});
    // The level-based lookup needs an order to look in.
    reader.EnumIndexList("_biomeOrder", BiomeOrder, BIOME_COUNT, 1);
    reader.Records("_biomes", Biomes, 1);
}

const BiomeInfo& BiomeSetting::GetInfo(Biome targetBiome) const {
    assert(!Biomes.empty() && "BiomeSetting has no biomes: the loader should have refused it");
    for (const BiomeInfo& info : Biomes) {
        if (info.Biome == targetBiome) {
            return info;
        }
    }
    return Biomes.front();
}

} // namespace crowdrig

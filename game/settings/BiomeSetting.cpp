#include "game/settings/BiomeSetting.h"

#include <cassert>

namespace crowdrig {

std::optional<BiomeSetting> BiomeSetting::Load(const SettingsFolder& folder,
                                               std::vector<std::string>& problems) {
    return folder.Load<BiomeSetting>(PATH, problems);
}

void BiomeSetting::Read(SettingsReader& reader) {
    reader.Enum("_fixedBiome", FixedBiome, BIOME_COUNT);
    reader.Field("_biomeChangeInterval", BiomeChangeInterval);
    reader.EnumList("_biomeOrder", BiomeOrder, BIOME_COUNT, true);
    reader.List("_biomes", Biomes, true);
    if (BiomeChangeInterval < 1) {
        reader.Problem("_biomeChangeInterval", "at least 1 level");
    }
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

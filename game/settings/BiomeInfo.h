#pragma once
#include "game/settings/Biome.h"
#include "game/settings/SkyMaterial.h"

namespace crowdrig {

/// How one biome looks: fog and sky while it is current.
struct BiomeInfo {
    crowdrig::Biome Biome = crowdrig::Biome::Default;
    std::string StageProgressImage;
    Color FogColor;
    SkyMaterial SkyBoxMat;

    void Read(DataReader& reader);
};

} // namespace crowdrig

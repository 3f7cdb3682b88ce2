#pragma once
#include "game/settings/Biome.h"
#include "game/settings/SettingsFolder.h"

namespace crowdrig {

/// Build-wide switches: the creative (promotional video) build and a fixed environment.
struct GeneralSetting {
    static constexpr const char* PATH = "GeneralSetting";

    bool IsCreative = false;
    bool UseFixedEnv = false;
    Biome FixedEnv = Biome::Default;
    bool EnabledLog = true;

    static std::optional<GeneralSetting> Load(const SettingsFolder& folder,
                                              std::vector<std::string>& problems);
    void Read(DataReader& reader);
};

} // namespace crowdrig

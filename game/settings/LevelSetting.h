/*
 * Holds a level list that can come from either of two settings files.
 */
#pragma once
#include "game/settings/LevelInfo.h"
#include "game/settings/SettingsFolder.h"

namespace crowdrig {

/// Per-level entries, production or creative.
struct LevelSetting {
    static constexpr const char* PATH = "LevelSetting";
    static constexpr const char* CREATIVE_PATH = "LevelSettingCreative";

    // LevelInfo::Read takes nothing from its record, so for now the list tells only how many
    // levels there are.
    std::vector<LevelInfo> Settings;

    static std::optional<LevelSetting> Load(const SettingsFolder& folder, std::vector<std::string>& problems);
    static std::optional<LevelSetting> LoadCreative(const SettingsFolder& folder,
                                                    std::vector<std::string>& problems);
    void Read(DataReader& reader);
};

} // namespace crowdrig

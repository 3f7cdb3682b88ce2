#pragma once
#include "game/save/DebugSettings.h"

#include <map>
#include <string>
#include <string_view>

namespace crowdrig {

/// The debug presets record, stored under "PresetSaveData".
struct PresetSaveData {
    std::map<std::string, DebugSettings, std::less<>> DebugSettingPresets;
    std::string CurrentPresetName = "Default";

    /// The preset of that name; asking for an absent name is a programming error (asserted, then
    /// answered with the defaults).
    const DebugSettings& GetDebugPreset(std::string_view presetName) const;
    /// Adds a copy under the name or replaces the entry of that name, then logs the count.
    void AddDebugPreset(std::string_view presetName, const DebugSettings& settings);
    /// Removes the entry; an absent name changes nothing.
    void DeleteDebugPreset(std::string_view presetName);

    static PresetSaveData FromJson(const nlohmann::json& object, std::vector<std::string>& problems);
    nlohmann::json ToJson() const;

private:
    nlohmann::json _stored = nlohmann::json::object();
};

} // namespace crowdrig

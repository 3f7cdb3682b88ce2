/*
 * Keeps named debug presets and converts them to and from the saved record. FromJson keeps the
 * whole object it read in _stored, and ToJson writes the known members over a copy of it, so
 * top-level members this type does not know survive a load and save.
 */
#include "game/save/PresetSaveData.h"

#include "game/core/Logger.h"
#include "game/save/RecordReader.h"

#include <cassert>

namespace crowdrig {

const DebugSettings& PresetSaveData::GetDebugPreset(std::string_view presetName) const {
    const auto found = DebugSettingPresets.find(presetName);
    if (found == DebugSettingPresets.end()) {
        assert(false && "GetDebugPreset: no preset of that name; ask only for CurrentPresetName");
        // Static, because the function returns a reference that must outlive the call. With NDEBUG
        // defined the assert is gone and a missing name simply gets these defaults.
        static const DebugSettings DEFAULTS{};
        return DEFAULTS;
    }
    return found->second;
}

void PresetSaveData::AddDebugPreset(std::string_view presetName, const DebugSettings& settings) {
    // Replacing an existing name leaves the logged count unchanged.
    DebugSettingPresets.insert_or_assign(std::string(presetName), settings);
    Logger::Info(fmt::format("Preset Added. Count->{}", DebugSettingPresets.size()));
}

void PresetSaveData::DeleteDebugPreset(std::string_view presetName) {
    // The map's std::less<> lets find take the string_view without building a std::string.
    if (const auto found = DebugSettingPresets.find(presetName); found != DebugSettingPresets.end()) {
        DebugSettingPresets.erase(found);
    }
}

PresetSaveData PresetSaveData::FromJson(const nlohmann::json& object, std::vector<std::string>& problems) {
    PresetSaveData data;
    if (!object.is_object()) {
        problems.push_back("expected an object of members, found " + std::string(object.type_name()));
        return data;
    }
    RecordReader reader(object, "", problems);
    reader.Member("CurrentPresetName", data.CurrentPresetName);
    if (const nlohmann::json* presets = reader.Find("DebugSettingPresets")) {
        if (!presets->is_object()) {
            reader.Problem("DebugSettingPresets", "an object of presets by name");
        } else {
            for (const auto& [name, settings] : presets->items()) {
                // FromJson returns settings even for a malformed preset, so its name still gets an
                // entry, filled with defaults where reading failed.
                data.DebugSettingPresets.emplace(
                    name, DebugSettings::FromJson(settings, "DebugSettingPresets." + name, problems));
            }
        }
    }
    // Reached only for an object; after the early return above, _stored stays an empty object.
    data._stored = object;
    return data;
}

nlohmann::json PresetSaveData::ToJson() const {
    nlohmann::json object = _stored;
    nlohmann::json presets = nlohmann::json::object();
    for (const auto& [name, settings] : DebugSettingPresets) {
        presets[name] = settings.ToJson();
    }
    // The presets are replaced as a whole, not merged into the stored ones, so a deleted preset
    // does not come back from _stored.
    object["DebugSettingPresets"] = std::move(presets);
    object["CurrentPresetName"] = CurrentPresetName;
    return object;
}

} // namespace crowdrig

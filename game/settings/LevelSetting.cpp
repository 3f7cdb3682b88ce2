/*
 * Loads the production or the creative level list; both go through the same Read, so the two files
 * share one format and differ only in the path given to the folder.
 */
#include "game/settings/LevelSetting.h"

namespace crowdrig {

std::optional<LevelSetting> LevelSetting::Load(const SettingsFolder& folder,
                                               std::vector<std::string>& problems) {
    return folder.Load<LevelSetting>(PATH, problems);
}

std::optional<LevelSetting> LevelSetting::LoadCreative(const SettingsFolder& folder,
                                                       std::vector<std::string>& problems) {
    return folder.Load<LevelSetting>(CREATIVE_PATH, problems);
}

void LevelSetting::Read(DataReader& reader) {
    reader.Records("_settings", Settings);
}

} // namespace crowdrig

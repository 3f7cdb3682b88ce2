/*
 * Builds the disk path and the shown name from one rule, so problem lines name the file that is
 * opened.
 */
#include "game/settings/SettingsFolder.h"

namespace crowdrig {

std::filesystem::path SettingsFolder::FileOf(std::string_view pathName) const {
    return _assetsFolder / ShownName(pathName);
}

std::string SettingsFolder::ShownName(std::string_view pathName) {
    return "settings/" + std::string(pathName) + ".json";
}

} // namespace crowdrig

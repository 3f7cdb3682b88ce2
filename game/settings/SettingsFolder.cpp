#include "game/settings/SettingsFolder.h"

#include "engine/platform/ParseJsonBounded.h"

#include <fmt/format.h>

namespace crowdrig {

std::filesystem::path SettingsFolder::FileOf(std::string_view pathName) const {
    return _assetsFolder / "settings" / (std::string(pathName) + ".json");
}

std::optional<nlohmann::json> SettingsFolder::ReadDocument(std::string_view pathName,
                                                           std::vector<std::string>& problems) const {
    const std::filesystem::path file = FileOf(pathName);
    JsonParseResult parsed = ParseJsonFileBounded(file);
    if (parsed.missing) {
        problems.push_back(
            fmt::format("{}: missing: expected the settings asset \"{}\"", file.string(), pathName));
        return std::nullopt;
    }
    if (!parsed.Ok()) {
        problems.push_back(fmt::format("{}: malformed: expected JSON ({})", file.string(), parsed.error));
        return std::nullopt;
    }
    return std::move(parsed.value);
}

} // namespace crowdrig

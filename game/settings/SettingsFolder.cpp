#include "game/settings/SettingsFolder.h"

#include "engine/platform/ParseJsonBounded.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace crowdrig {

std::filesystem::path SettingsFolder::FileOf(std::string_view pathName) const {
    return _assetsFolder / "settings" / (std::string(pathName) + ".json");
}

std::optional<nlohmann::json> SettingsFolder::ReadDocument(std::string_view pathName,
                                                           std::vector<std::string>& problems) const {
    const std::filesystem::path file = FileOf(pathName);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(
            fmt::format("{}: missing: expected the settings asset \"{}\"", file.string(), pathName));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    JsonParseResult parsed = ParseJsonBounded(text.str());
    if (!parsed.Ok()) {
        problems.push_back(fmt::format("{}: malformed: expected JSON ({})", file.string(), parsed.error));
        return std::nullopt;
    }
    return std::move(parsed.value);
}

} // namespace crowdrig

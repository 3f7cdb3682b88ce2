#pragma once
#include "game/settings/SettingsReader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// The settings files of an assets folder: the asset at path "GeneralSetting" is the file
/// "settings/GeneralSetting.json".
class SettingsFolder final {
public:
    explicit SettingsFolder(std::filesystem::path assetsFolder) : _assetsFolder(std::move(assetsFolder)) {}

    std::filesystem::path FileOf(std::string_view pathName) const;

    /// Reads the asset at `pathName` into a T with `T::Read(SettingsReader&)`. None, with one line
    /// per problem added to `problems`, when the file is missing or malformed or any field is.
    template <class T>
    std::optional<T> Load(std::string_view pathName, std::vector<std::string>& problems) const {
        const size_t before = problems.size();
        std::optional<nlohmann::json> document = ReadDocument(pathName, problems);
        if (!document) {
            return std::nullopt;
        }
        T value;
        SettingsReader reader(FileOf(pathName).string(), *document, problems);
        if (document->is_object()) {
            value.Read(reader);
        }
        if (problems.size() != before) {
            return std::nullopt;
        }
        return value;
    }

private:
    std::optional<nlohmann::json> ReadDocument(std::string_view pathName,
                                               std::vector<std::string>& problems) const;

    std::filesystem::path _assetsFolder;
};

} // namespace crowdrig

#pragma once
#include "engine/data/DataFile.h"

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
    /// The file as problem lines name it, inside the assets folder.
    static std::string ShownName(std::string_view pathName);

    /// Reads the asset at `pathName` into a T with `T::Read(DataReader&)`. None, with one line
    /// per problem added to `problems`, when the file is missing or malformed or any field is.
    template <class T>
    std::optional<T> Load(std::string_view pathName, std::vector<std::string>& problems) const {
        DataFile file(FileOf(pathName), ShownName(pathName), problems);
        T value;
        if (file.Root().Valid()) {
            value.Read(file.Root());
        }
        if (!file.Ok()) {
            return std::nullopt;
        }
        return value;
    }

private:
    std::filesystem::path _assetsFolder;
};

} // namespace crowdrig

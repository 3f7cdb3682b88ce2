#pragma once
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace crowdrig::test {

/// Top-level members to replace, by settings asset ("GeneralSetting" -> {"_isCreative": true}).
using SettingsChanges = std::map<std::string, nlohmann::json>;

/// The shipped settings with some members replaced, in a folder of their own (an assets folder
/// for GameSetting::LoadSettings). A member the shipped asset does not have fails the test.
class SettingsCopy final {
public:
    explicit SettingsCopy(const SettingsChanges& changes, const std::string& label = "settings")
        : _folder(label) {
        const std::filesystem::path source =
            std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets" / "settings";
        std::filesystem::copy(source, _folder.Path() / "settings", std::filesystem::copy_options::recursive);
        for (const auto& [asset, members] : changes) {
            const std::filesystem::path file = _folder.Path() / "settings" / (asset + ".json");
            nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
            for (const auto& [member, value] : members.items()) {
                EXPECT_TRUE(document.contains(member)) << file << " has no " << member;
            }
            document.update(members);
            std::ofstream(file) << document.dump(2);
        }
    }
    const std::filesystem::path& Path() const { return _folder.Path(); }

private:
    TempFolder _folder;
};

} // namespace crowdrig::test

// The settings assets: the input replaces one of the nine shipped files (chosen by its first
// byte) and every asset is checked as at start-up. No input may crash the check.
#include "fuzz/FuzzFile.h"
#include "game/settings/GameSetting.h"

#include <iterator>

using namespace crowdrig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const ASSETS[] = {
        "GeneralSetting", "LevelSetting",     "LevelSettingCreative",
        "BiomeSetting",   "CharacterSetting", "CharacterSettingCreative",
        "CountrySetting", "SkinSetting",      "IncrementalsSetting",
    };
    if (size == 0) {
        return 0;
    }
    const std::filesystem::path& assets = fuzz::AssetsCopy();
    const std::string name = std::string("settings/") + ASSETS[data[0] % std::size(ASSETS)] + ".json";
    const std::filesystem::path shipped = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets" / name;
    fuzz::WriteInput(assets, name, data + 1, size - 1);
    GameSetting::CheckSettings(assets);
    std::filesystem::copy_file(shipped, assets / name, std::filesystem::copy_options::overwrite_existing);
    return 0;
}

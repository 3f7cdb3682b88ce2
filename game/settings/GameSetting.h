#pragma once
#include "game/core/ContextValue.h"
#include "game/settings/BiomeSetting.h"
#include "game/settings/CharacterSetting.h"
#include "game/settings/CountrySetting.h"
#include "game/settings/GeneralSetting.h"
#include "game/settings/IncrementalsSetting.h"
#include "game/settings/LevelSetting.h"
#include "game/settings/SkinSetting.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crowdrig {

class World;

/// The one access point to the settings assets, loaded once at start and read-only after. The
/// creative build reads its own level and character settings. What is loaded is kept in the
/// bound world's game context: a new world starts with nothing loaded.
class GameSetting final {
public:
    GameSetting() = delete;

    /// Loads the nine assets in a fixed order into the bound world. Returns every problem found
    /// (empty: all loaded); an asset with a problem stays unloaded.
    static std::vector<std::string> LoadSettings(const std::filesystem::path& assetsFolder);
    /// The same into `world`, whichever world is bound.
    static std::vector<std::string> LoadSettings(World& world, const std::filesystem::path& assetsFolder);
    /// Reads the nine assets without keeping them and returns every problem found: the content
    /// check of a build.
    static std::vector<std::string> CheckSettings(const std::filesystem::path& assetsFolder);
    /// Registers the start-up hook that loads the settings before any scene. On a problem it
    /// writes one error line per problem and stops the start.
    static void AddStartupHook(World& world, std::filesystem::path assetsFolder);
    static bool IsLoaded();

    /// The loaded general settings. Read once, with the others: a broken file stops the start,
    /// so nothing in play runs on guessed values.
    static const GeneralSetting& General();
    static const LevelSetting& Level();
    static const BiomeSetting& Biome();
    static const CharacterSetting& Character();
    static const CountrySetting& Country();
    static const SkinSetting& Skin();
    static const IncrementalsSetting& Incrementals();

private:
    struct Assets {
        std::optional<GeneralSetting> GeneralProd;
        std::optional<LevelSetting> LevelProd;
        std::optional<LevelSetting> LevelCreative;
        std::optional<BiomeSetting> BiomeProd;
        std::optional<CharacterSetting> CharacterProd;
        std::optional<CharacterSetting> CharacterCreative;
        std::optional<CountrySetting> CountryProd;
        std::optional<SkinSetting> SkinProd;
        std::optional<IncrementalsSetting> IncrementalsProd;
    };

    static Assets ReadAll(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    /// A loaded asset, or (after a failed assert in development) an empty one so a release build
    /// does not crash.
    template <class T> static const T& Loaded(const std::optional<T>& asset, const char* name);

    static ContextValue<Assets> _assets;
};

} // namespace crowdrig

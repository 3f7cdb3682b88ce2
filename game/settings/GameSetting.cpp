#include "game/settings/GameSetting.h"

#include "engine/core/World.h"
#include "game/core/GameWorld.h"

#include <cassert>

namespace crowdrig {

ContextValue<GameSetting::Assets> GameSetting::_assets;

GameSetting::Assets GameSetting::ReadAll(const std::filesystem::path& assetsFolder,
                                         std::vector<std::string>& problems) {
    const SettingsFolder folder(assetsFolder);
    Assets assets;
    assets.GeneralProd = GeneralSetting::Load(folder, problems);
    assets.LevelProd = LevelSetting::Load(folder, problems);
    assets.LevelCreative = LevelSetting::LoadCreative(folder, problems);
    assets.BiomeProd = BiomeSetting::Load(folder, problems);
    assets.CharacterProd = CharacterSetting::Load(folder, problems);
    assets.CharacterCreative = CharacterSetting::LoadCreative(folder, problems);
    assets.CountryProd = CountrySetting::Load(folder, problems);
    assets.SkinProd = SkinSetting::Load(folder, problems);
    assets.IncrementalsProd = IncrementalsSetting::Load(folder, problems);
    return assets;
}

std::vector<std::string> GameSetting::LoadSettings(const std::filesystem::path& assetsFolder) {
    World* world = GameWorld::Current();
    if (world == nullptr) {
        assert(false && "GameSetting::LoadSettings needs a bound world (GameWorld::Binding)");
        return {"no world is bound to load the settings into"};
    }
    return LoadSettings(*world, assetsFolder);
}

std::vector<std::string> GameSetting::LoadSettings(World& world, const std::filesystem::path& assetsFolder) {
    std::vector<std::string> problems;
    _assets.In(GameContext::Of(world)) = ReadAll(assetsFolder, problems);
    return problems;
}

std::vector<std::string> GameSetting::CheckSettings(const std::filesystem::path& assetsFolder) {
    std::vector<std::string> problems;
    ReadAll(assetsFolder, problems);
    return problems;
}

void GameSetting::AddStartupHook(World& world, std::filesystem::path assetsFolder) {
    world.AddStartupHook([folder = std::move(assetsFolder)](World& w) {
        const std::vector<std::string> problems = LoadSettings(w, folder);
        for (const std::string& problem : problems) {
            w.GetLog().Error("Settings: " + problem);
        }
        if (!problems.empty()) {
            w.RequestQuit();
        }
    });
}

bool GameSetting::IsLoaded() {
    const Assets& a = _assets.Get();
    return a.GeneralProd && a.LevelProd && a.LevelCreative && a.BiomeProd && a.CharacterProd &&
           a.CharacterCreative && a.CountryProd && a.SkinProd && a.IncrementalsProd;
}

template <class T> const T& GameSetting::Loaded(const std::optional<T>& asset, const char* name) {
    if (!asset) {
        assert(false && "settings asset read before GameSetting::LoadSettings succeeded");
        static const T EMPTY{};
        (void)name;
        return EMPTY;
    }
    return *asset;
}

const GeneralSetting& GameSetting::General() {
    return Loaded(_assets.Get().GeneralProd, GeneralSetting::PATH);
}

const LevelSetting& GameSetting::Level() {
    return General().IsCreative ? Loaded(_assets.Get().LevelCreative, LevelSetting::CREATIVE_PATH)
                                : Loaded(_assets.Get().LevelProd, LevelSetting::PATH);
}

const BiomeSetting& GameSetting::Biome() {
    return Loaded(_assets.Get().BiomeProd, BiomeSetting::PATH);
}

const CharacterSetting& GameSetting::Character() {
    return General().IsCreative ? Loaded(_assets.Get().CharacterCreative, CharacterSetting::CREATIVE_PATH)
                                : Loaded(_assets.Get().CharacterProd, CharacterSetting::PATH);
}

const CountrySetting& GameSetting::Country() {
    return Loaded(_assets.Get().CountryProd, CountrySetting::PATH);
}

const SkinSetting& GameSetting::Skin() {
    return Loaded(_assets.Get().SkinProd, SkinSetting::PATH);
}

const IncrementalsSetting& GameSetting::Incrementals() {
    return Loaded(_assets.Get().IncrementalsProd, IncrementalsSetting::PATH);
}

} // namespace crowdrig

/*
 * Tests how the game's settings are read from JSON files, how broken files are reported and how
 * single entries are looked up. The fixture copies the shipped files into a temporary folder,
 * where a test can edit them as JSON or overwrite them with raw text. From there three routes are
 * tried: LoadSettings fills what the static getters return, CheckSettings only lists problems, and
 * the startup hook loads while a world boots and can stop it. The getters therefore need a
 * successful load first. The SettingsLookups tests build their settings by hand and need neither
 * files nor a load.
 */
#include "game/settings/GameSetting.h"
#include "engine/core/World.h"
#include "game/core/GameWorld.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>

namespace crowdrig {
namespace {

// Tests only read from this folder; whatever has to be broken is changed in the fixture's copy.
const std::filesystem::path SHIPPED_ASSETS = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets";

/// A copy of the shipped settings that a test may break, and a fresh bound world to load them
/// into.
class SettingsFixture : public ::testing::Test {
protected:
    // The members are ready before the constructor body runs, so `_assets` already exists here.
    // Without options, the copy takes the files directly inside the folder but does not descend
    // into subfolders.
    SettingsFixture() { std::filesystem::copy(SHIPPED_ASSETS / "settings", _assets.Path() / "settings"); }

    /// Rewrites one settings file through `edit`.
    void Edit(const std::string& pathName, const std::function<void(nlohmann::json&)>& edit) {
        // `pathName` is the bare name, such as "SkinSetting", without folder or extension.
        const std::filesystem::path file = _assets.Path() / "settings" / (pathName + ".json");
        // Parsing throws on malformed text, so Edit cannot be used on a file that WriteRaw has
        // left broken.
        nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
        edit(document);
        // The temporary stream truncates the file and closes it at the end of this statement, so a
        // load that follows reads the complete new text.
        std::ofstream(file) << document.dump(2);
    }
    /// Runs `check` with one file changed through `edit`, then puts the file back.
    void WithEdited(const std::string& pathName, const std::function<void(nlohmann::json&)>& edit,
                    const std::function<void()>& check) {
        // The parsed document is kept, not the text: the file gets the same values back, though
        // perhaps in another layout.
        const nlohmann::json original =
            nlohmann::json::parse(std::ifstream(_assets.Path() / "settings" / (pathName + ".json")));
        Edit(pathName, edit);
        // A failed ASSERT inside `check` returns from that lambda only, so the file is still put
        // back and the next case starts from sound settings.
        check();
        Edit(pathName, [&](nlohmann::json& j) { j = original; });
    }
    // Writes the text as it is, without parsing it, for content that is not valid JSON.
    void WriteRaw(const std::string& pathName, const std::string& text) {
        std::ofstream(_assets.Path() / "settings" / (pathName + ".json")) << text;
    }
    // The folder that holds `settings`, which is the level that the loading and checking functions
    // expect.
    const std::filesystem::path& Assets() const { return _assets.Path(); }

    World world;
    // Declared after `world`, so it is released before the world goes away.
    GameWorld::Binding binding{world};

private:
    TempFolder _assets{"settings"};
};

TEST_F(SettingsFixture, ShippedSettingsLoadCompletelyWithCoherentValues) {
    const std::vector<std::string> problems = GameSetting::LoadSettings(SHIPPED_ASSETS);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(GameSetting::IsLoaded());
    EXPECT_FALSE(GameSetting::General().IsCreative);

    const SkinSetting& skin = GameSetting::Skin();
    ASSERT_EQ(skin.CharSkins.size(), 2u);
    EXPECT_EQ(skin.CharSkins[0].SkinID, "Default");
    EXPECT_EQ(skin.CharSkins[1].SkinID, "PunkGuy");
    EXPECT_EQ(skin.CharSkins[1].SkinType, CharSkin::PunkGuy);

    const BiomeInfo& meadow = GameSetting::Biome().GetInfo(Biome::Default);
    const Color top = Color::FromHex(0x5EB8FF); // the art direction's sky top
    EXPECT_NEAR(meadow.SkyBoxMat.TopColor.r, top.r, 1e-3f);
    EXPECT_NEAR(meadow.SkyBoxMat.TopColor.b, top.b, 1e-3f);
    const CharacterSetting& character = GameSetting::Character();
    EXPECT_LE(character.CrowdEnemyHealthMin, character.CrowdEnemyHealthMax);
    EXPECT_GT(character.CrowdPlayerMoveSpeed, character.CrowdEnemyMoveSpeed) << "fighters outrun the enemies";
}

TEST_F(SettingsFixture, ShippedBiomesDescribeEveryBiomeAndTheOrderVisitsEachOfThem) {
    ASSERT_TRUE(GameSetting::LoadSettings(SHIPPED_ASSETS).empty());
    const BiomeSetting& biomes = GameSetting::Biome();
    std::set<Biome> described;
    for (const BiomeInfo& info : biomes.Biomes) {
        described.insert(info.Biome);
        // The art direction: fog close to the horizon, so the far stage melts into the sky.
        const Color& fog = info.FogColor;
        const Color& horizon = info.SkyBoxMat.EquatorColor;
        EXPECT_NEAR(fog.r, horizon.r, 0.06f) << info.SkyBoxMat.Name;
        EXPECT_NEAR(fog.g, horizon.g, 0.06f) << info.SkyBoxMat.Name;
        EXPECT_NEAR(fog.b, horizon.b, 0.06f) << info.SkyBoxMat.Name;
    }
    // Being a set, this drops repeats: the order may visit a biome several times, and only a biome
    // that is left out fails.
    const std::set<Biome> ordered(biomes.BiomeOrder.begin(), biomes.BiomeOrder.end());
    // Relies on the biome values running from 0 to BIOME_COUNT - 1 without gaps. A newly added
    // biome fails here until it has both an entry and a place in the order.
    for (int32_t value = 0; value < BIOME_COUNT; ++value) {
        EXPECT_TRUE(described.contains(static_cast<Biome>(value))) << "no entry for biome " << value;
        EXPECT_TRUE(ordered.contains(static_cast<Biome>(value)))
            << "biome " << value << " never comes in order";
    }
    EXPECT_GT(biomes.BiomeChangeInterval, 1) << "a few levels in each biome, not a change every level";
}

TEST_F(SettingsFixture, CreativeBuildReadsItsOwnLevelAndCharacterSettingsOnly) {
    Edit("GeneralSetting", [](nlohmann::json& j) { j["_isCreative"] = true; });
    // Only the creative variant is changed and the plain CharacterSetting is left alone, so
    // reading the wrong file would not give this value. 0.25 is exact in binary, which allows the
    // plain equality check below.
    Edit("CharacterSettingCreative", [](nlohmann::json& j) { j["_bossEnemyMoveSpeed"] = 0.25; });
    // Three empty objects load without a problem, so a level entry may leave out its fields.
    Edit("LevelSettingCreative", [](nlohmann::json& j) {
        j["_settings"] = nlohmann::json::array(
            {nlohmann::json::object(), nlohmann::json::object(), nlohmann::json::object()});
    });
    ASSERT_TRUE(GameSetting::LoadSettings(Assets()).empty());

    EXPECT_EQ(GameSetting::Character().BossEnemyMoveSpeed, 0.25f);
    EXPECT_EQ(GameSetting::Level().Settings.size(), 3u);
    EXPECT_EQ(GameSetting::Skin().CharSkins.size(), 2u) << "one skin asset for both builds";
}

TEST_F(SettingsFixture, GeneralIsReadOnceWithTheOthers) {
    ASSERT_TRUE(GameSetting::LoadSettings(Assets()).empty());
    // The file changes after the load, yet the getter keeps its value: an edit on disk has no
    // effect until settings are loaded again.
    Edit("GeneralSetting", [](nlohmann::json& j) { j["_isCreative"] = true; });
    EXPECT_FALSE(GameSetting::General().IsCreative) << "read at the load, not again";
    EXPECT_FALSE(GameSetting::Character().HMoveSpeed == 0) << "the variant choice reads the loaded one too";
}

TEST(SettingsLookups, GetInfoReturnsTheFirstMatchOrElseTheFirstEntry) {
    BiomeSetting biomes;
    biomes.Biomes.resize(3);
    // The cast gives a value that matches neither lookup below, so this entry can be returned only
    // as the fallback.
    biomes.Biomes[0].Biome = static_cast<Biome>(4); // a biome from a newer build
    biomes.Biomes[0].StageProgressImage = "first";
    biomes.Biomes[1].Biome = Biome::Default;
    biomes.Biomes[1].StageProgressImage = "default-a";
    biomes.Biomes[2].Biome = Biome::Default;
    biomes.Biomes[2].StageProgressImage = "default-b";
    EXPECT_EQ(biomes.GetInfo(Biome::Default).StageProgressImage, "default-a")
        << "two entries: the first wins";
    // The fallback is entry 0, so the list must hold at least one entry; the settings check
    // refuses an empty `_biomes` for that reason.
    EXPECT_EQ(biomes.GetInfo(static_cast<Biome>(9)).StageProgressImage, "first")
        << "no entry: the first of all";

    IncrementalsSetting upgrades;
    upgrades.Info.resize(2);
    upgrades.Info[0].UpgradeType = UpgradeType::HorizontalMoveSpeed;
    // The wanted type sits in the second entry, so a lookup that simply returned the first one
    // would be noticed.
    upgrades.Info[1].UpgradeType = UpgradeType::DefaultWeight;
    upgrades.Info[1].IconSprite = "weight";
    EXPECT_EQ(upgrades.GetInfo(UpgradeType::DefaultWeight).IconSprite, "weight");
    // Compares addresses: the fallback is a reference to the list's own entry and not to a copy.
    EXPECT_EQ(&upgrades.GetInfo(static_cast<UpgradeType>(5)), &upgrades.Info[0]);
}

TEST(SettingsLookups, RandomCountryFollowsTheSeed) {
    CountrySetting countries;
    countries.Countries.resize(5);
    Random a(42);
    Random b(42);
    for (int i = 0; i < 20; ++i) {
        // The five entries are all default and equal in value, so only their addresses show
        // whether both generators picked the same one.
        EXPECT_EQ(&countries.GetRandomInfo(a), &countries.GetRandomInfo(b));
    }
}

TEST_F(SettingsFixture, EachBrokenFieldIsReportedWithFileFieldAndExpectation) {
    struct Case {
        const char* comment;
        const char* pathName;
        std::function<void(nlohmann::json&)> edit;
        // Compared as a whole, and as the only line, so one broken field must not bring further
        // errors with it.
        const char* expected; // the one problem line
    };
    // Each line reads file, field path, kind of problem, then what was found and expected. Some
    // texts depend on the shipped files and the enums: the 60 in the health case is the creative
    // file's own `_bossEnemyHealthMin`, and "values 0 to 1" has to change when the range of known
    // biomes grows. The number 4294967296 is 2 to the power 32 and would become 0 if it were cut
    // to 32 bits. The sideways limit has an open lower bound, so 0 itself is refused.
    const Case cases[] = {
        {"field missing", "CharacterSetting", [](nlohmann::json& j) { j.erase("_hMoveSpeed"); },
         "settings/CharacterSetting.json: _hMoveSpeed: missing (found nothing, expected a number from 0 to "
         "1000)"},
        {"wrong type", "GeneralSetting", [](nlohmann::json& j) { j["_isCreative"] = "yes"; },
         "settings/GeneralSetting.json: _isCreative: wrong type (found string \"yes\", expected true or "
         "false)"},
        {"int beyond 32 bits is not wrapped", "SkinSetting",
         [](nlohmann::json& j) { j["_charUnlockCost"] = 4294967296LL; },
         "settings/SkinSetting.json: _charUnlockCost: out of range (found number 4294967296, expected a "
         "whole number that fits 32 bits)"},
        {"fraction where a whole number belongs", "SkinSetting",
         [](nlohmann::json& j) { j["_giftProgressValue"] = 2.5; },
         "settings/SkinSetting.json: _giftProgressValue: wrong type (found number 2.5, expected a whole "
         "number that fits 32 bits)"},
        {"enum out of range", "BiomeSetting", [](nlohmann::json& j) { j["_biomeOrder"][0] = 3; },
         "settings/BiomeSetting.json: _biomeOrder[0]: unknown value (found number 3, expected one of the "
         "values 0 to 1)"},
        {"an entry for a biome this build does not know", "BiomeSetting",
         [](nlohmann::json& j) { j["_biomes"][1]["_biome"] = 7; },
         "settings/BiomeSetting.json: _biomes[1]._biome: unknown value (found number 7, expected one of the "
         "values 0 to 1)"},
        {"a fixed environment this build does not know", "GeneralSetting",
         [](nlohmann::json& j) { j["_fixedEnv"] = -1; },
         "settings/GeneralSetting.json: _fixedEnv: unknown value (found number -1, expected one of the "
         "values 0 to 1)"},
        {"no biome to show", "BiomeSetting",
         [](nlohmann::json& j) { j["_biomes"] = nlohmann::json::array(); },
         "settings/BiomeSetting.json: _biomes: too few entries (found 0 entries, expected a list of at least "
         "1 entry)"},
        {"no order for the level-based lookup", "BiomeSetting",
         [](nlohmann::json& j) { j["_biomeOrder"] = nlohmann::json::array(); },
         "settings/BiomeSetting.json: _biomeOrder: too few entries (found 0 entries, expected a list of at "
         "least 1 entry)"},
        {"biome never changing, or backwards", "BiomeSetting",
         [](nlohmann::json& j) { j["_biomeChangeInterval"] = 0; },
         "settings/BiomeSetting.json: _biomeChangeInterval: out of range (found number 0, expected a whole "
         "number at least 1)"},
        {"nested field path", "BiomeSetting",
         [](nlohmann::json& j) { j["_biomes"][0]["_skyBoxMat"]["_topColor"]["g"] = 2; },
         "settings/BiomeSetting.json: _biomes[0]._skyBoxMat._topColor.g: out of range (found number 2, "
         "expected a number from 0 to 1)"},
        {"list needed for lookups is empty", "IncrementalsSetting",
         [](nlohmann::json& j) { j["_info"] = nlohmann::json::array(); },
         "settings/IncrementalsSetting.json: _info: too few entries (found 0 entries, expected a list of at "
         "least 1 entry)"},
        {"a sideways limit of nothing", "CharacterSetting",
         [](nlohmann::json& j) { j["_hMoveDisLimit"] = 0; },
         "settings/CharacterSetting.json: _hMoveDisLimit: out of range (found number 0, expected a number "
         "above 0, at most 1000)"},
        {"health range upside down", "CharacterSettingCreative",
         [](nlohmann::json& j) { j["_bossEnemyHealthMax"] = 1; },
         "settings/CharacterSettingCreative.json: _bossEnemyHealthMax: below the minimum (found number 1, "
         "expected a health not below _bossEnemyHealthMin (60))"},
        {"top level not an object", "LevelSetting", [](nlohmann::json& j) { j = nlohmann::json::array(); },
         "settings/LevelSetting.json: (top): wrong type (found array [], expected an object)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        WithEdited(c.pathName, c.edit, [&] {
            // The check covers both variants whatever the creative switch says: the broken
            // CharacterSettingCreative is reported although the shipped general settings are not
            // creative.
            EXPECT_EQ(GameSetting::CheckSettings(Assets()), std::vector<std::string>{c.expected});
        });
    }
}

TEST_F(SettingsFixture, ContentCheckReportsEveryProblemNotOnlyTheFirst) {
    std::filesystem::remove(Assets() / "settings" / "CountrySetting.json");
    // The object is never closed, so no field in it can be checked and the file gives one line
    // only.
    WriteRaw("SkinSetting", "{\"_giftProgressValue\": 1,");
    Edit("CharacterSetting", [](nlohmann::json& j) {
        j.erase("_hMoveSpeed");
        // A null is a different case from the erased field above: the name is present but its
        // value is unusable, and it gets its own line.
        j["_bossEnemyMoveSpeed"] = nullptr;
    });
    const std::vector<std::string> problems = GameSetting::CheckSettings(Assets());
    // Two lines for CharacterSetting, one for the missing file and one for the malformed one. The
    // indexes below depend on the order of checking, with CharacterSetting first, then
    // CountrySetting, then SkinSetting.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("_hMoveSpeed"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("_bossEnemyMoveSpeed"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("settings/CountrySetting.json: (file): missing"), std::string::npos)
        << problems[2];
    EXPECT_NE(problems[3].find("settings/SkinSetting.json: (file): malformed JSON at line 1"),
              std::string::npos)
        << problems[3];
    EXPECT_FALSE(GameSetting::IsLoaded()) << "checking keeps nothing";
}

TEST_F(SettingsFixture, TheStartupHookStopsTheStartOnABrokenFileWithItsLine) {
    struct Case {
        const char* comment;
        const char* pathName;
        std::function<void(nlohmann::json&)> edit;
        // Only a part of the logged line, since it is searched for and not compared as a whole.
        const char* expected;
    };
    const Case cases[] = {
        {"a lookup list missing", "BiomeSetting", [](nlohmann::json& j) { j.erase("_biomes"); },
         "settings/BiomeSetting.json: _biomes: missing (found nothing, expected a list"},
        // No guessed general settings: the creative switch and the fixed biome decide too much.
        {"the general settings", "GeneralSetting", [](nlohmann::json& j) { j["_isCreative"] = "yes"; },
         "settings/GeneralSetting.json: _isCreative:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        WithEdited(c.pathName, c.edit, [&] {
            // Each case boots a world of its own, so nothing registered or logged in one case can
            // reach the next. The binding comes second and is therefore released before its world.
            World run;
            GameWorld::Binding bound(run);
            std::vector<std::string> errors;
            run.GetLog().SetSink([&](LogLevel level, std::string_view text) {
                // Other levels are dropped, so the size check below means exactly one error was
                // logged.
                if (level == LogLevel::Error) {
                    errors.emplace_back(text);
                }
            });
            bool sceneBuilt = false;
            run.RegisterScene("Launch", 0, [&](World&) { sceneBuilt = true; });
            // The hook has to be added before Boot, which runs it ahead of the scene.
            GameSetting::AddStartupHook(run, Assets());

            EXPECT_FALSE(run.Boot("Launch"));
            // The false result alone would not show how far the start went; the flag proves that
            // the scene was never built.
            EXPECT_FALSE(sceneBuilt);
            EXPECT_FALSE(GameSetting::IsLoaded());
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        });
    }
}

TEST_F(SettingsFixture, TheStartupHookLoadsBeforeTheFirstScene) {
    bool loadedWhenBuilt = false;
    // Taken inside the scene's builder, because a look at IsLoaded after Boot could not tell
    // whether the load came before the scene or after it.
    world.RegisterScene("Launch", 0, [&](World&) { loadedWhenBuilt = GameSetting::IsLoaded(); });
    GameSetting::AddStartupHook(world, Assets());
    EXPECT_TRUE(world.Boot("Launch"));
    EXPECT_TRUE(loadedWhenBuilt);
}

} // namespace
} // namespace crowdrig

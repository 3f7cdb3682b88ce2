/*
 * Tests the assembled game and its data files. The runtime tests create a whole game from two
 * folders and check the world binding, the save that outlives it and the error for a missing
 * folder. The content tests run the checker over the asset files: broken copies must each yield a
 * line naming file and cause, while the real files must yield none. The real asset folder is only
 * read; damage is done to temporary copies.
 */
#include "content/runtime/GameRuntime.h"
#include "content/runtime/AllContent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

namespace crowdrig {
namespace {

const std::filesystem::path ASSETS = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets";

RuntimeConfig Config(const std::filesystem::path& dataFolder) {
    RuntimeConfig config;
    config.assetsFolder = ASSETS;
    config.dataFolder = dataFolder;
    return config;
}

TEST(GameRuntime, BindsOneWorldWithEverySystemAndKeepsTheSaveInTheDataFolder) {
    const auto data = std::filesystem::temp_directory_path() / "crowdrig-runtime-test";
    // Clears what an earlier run left, so the value loaded at the end can only come from this one.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::string error;
    {
        auto runtime = GameRuntime::Create(Config(data), error);
        ASSERT_NE(runtime, nullptr) << error;
        World& world = runtime->GetWorld();
        EXPECT_EQ(GameWorld::Current(), &world);
        EXPECT_NE(world.GetSystem<PhysicsWorld>(), nullptr);
        EXPECT_NE(runtime->ScriptedInput(), nullptr);
        // The configuration sets no size, so this is the default width.
        EXPECT_EQ(runtime->ScreenSize().x, 540);
        world.GetSystem<PlatformServices>()->SaveStore().Save("probe", "kept");
    }
    EXPECT_EQ(GameWorld::Current(), nullptr);
    auto again = GameRuntime::Create(Config(data), error);
    ASSERT_NE(again, nullptr) << error;
    // Read by a second runtime on the same folder, so the value must have reached the disk and not
    // just the first store's memory.
    EXPECT_EQ(again->GetWorld().GetSystem<PlatformServices>()->SaveStore().Load("probe"), "kept");
}

TEST(GameRuntime, AFolderThatIsNotThereIsNamedInTheError) {
    std::string error;
    auto runtime = GameRuntime::Create(Config("no/such/folder"), error);
    EXPECT_EQ(runtime, nullptr);
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

TEST(AllContent, ABrokenFileOfAnyKindIsNamedInOneLineAndNothingCrashes) {
    struct Case {
        const char* comment;
        const char* file; // under the assets folder
        std::string text;
        const char* named; // the field or the reason the line names
    };
    // Left open after the formation on purpose: a case appends rows, columns and spacing together
    // with the closing brackets.
    const std::string spawner =
        R"({"props": [{"template": "CrowdEnemySpawner", "position": [0, 0, 8], "formation": "Grid", )";
    // The cases cover numbers too large to hold, values out of range, oversized files and names
    // that leave their folder. The two spawner cases hit different limits: 100000 rows are refused
    // as a field, while 100 by 100 fails on the total of 10000 enemies. The large file is valid
    // JSON padded with 2097152 spaces, so only its size can be the complaint.
    const Case cases[] = {
        {"a number beyond a double in settings", "settings/CharacterSetting.json", "1e309",
         "number overflow"},
        {"... in a battle content", "levels/contents/BattleNormal01.json", R"({"props": [1e309]})",
         "overflow"},
        {"... in a stage", "levels/stages/Stage02.json", R"({"goal": [0, 0, -1e309]})", "overflow"},
        {"... in the part sets", "parts/PartSets.json", R"({"tutorialPartsSet": [1e400]})", "overflow"},
        {"... in a language's terms", "localization/French.json", R"({"terms": {"a": 1e309}})", "overflow"},
        {"a 100000 x 100000 spawner grid", "levels/contents/BattleNormal01.json",
         spawner + R"("rows": 100000, "columns": 100000, "spacing": 1}]})", "props[0].rows: out of range"},
        {"spawners that together make too many enemies", "levels/contents/BattleNormal01.json",
         spawner + R"("rows": 100, "columns": 100, "spacing": 1}]})", "props[0]: too many enemies"},
        {"a turning speed far beyond any level", "levels/contents/BattleNormal01.json",
         R"({"props": [{"template": "Rotator", "position": [0, 0, 6], "speed": 1e12, "length": 4}]})",
         "props[0].speed"},
        {"a crowd speed far beyond any tuning", "settings/CharacterSetting.json",
         R"({"_crowdEnemyMoveSpeed": 1e30})",
         "_crowdEnemyMoveSpeed: out of range (found number 1e+30, expected a number from 0 to 1000)"},
        {"a data file too large to read", "levels/contents/BattleNormal02.json",
         R"({"props": [)" + std::string(2 << 20, ' ') + "]}", "bytes"},
        {"a stage name that leaves the stages folder", "levels/stages/StageList.json",
         R"({"tutorialStages": ["../contents/BattleNormal01"], "stages": ["Stage02"],
             "creativeStages": ["StageCreative"]})",
         "tutorialStages[0]"},
        {"an absolute stage name", "levels/stages/StageList.json",
         R"({"tutorialStages": ["StageTutorial"], "stages": ["/etc/hostname"], "creativeStages": ["StageCreative"]})",
         "stages[0]"},
        {"a language name that leaves the localization folder", "localization/Languages.json",
         R"({"enabled": ["English", "../settings/GeneralSetting"]})", "enabled[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        // A new copy for each case, so one broken file cannot cause the line expected for another.
        TempFolder copy("broken-assets");
        std::filesystem::copy(ASSETS, copy.Path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path file = copy.Path() / c.file;
        // Replaces the whole file. The stream is a temporary, so it is closed and its text written
        // out before the checker reads it.
        std::ofstream(file, std::ios::trunc) << c.text;
        const std::vector<std::string> problems = CheckAllContent(copy.Path());
        const std::string name = file.filename().string();
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
            // Both must stand in the same line: for the broken stage that means "Stage02.json" and
            // "overflow" together. Other lines about the same damage are allowed.
            return line.find(name) != std::string::npos && line.find(c.named) != std::string::npos;
        });
        EXPECT_TRUE(named) << "no line names " << name << " and " << c.named << "; lines:\n"
                           << testing::PrintToString(problems);
    }
}

TEST(AllContent, TheShippedFilesAreSound) {
    const std::vector<std::string> problems = CheckAllContent(ASSETS);
    // Adds a failure for each line instead of stopping at the first, so one run lists every
    // problem.
    for (const std::string& line : problems) {
        ADD_FAILURE() << line;
    }
}

} // namespace
} // namespace crowdrig

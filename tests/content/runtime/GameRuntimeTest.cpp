#include "content/runtime/GameRuntime.h"
#include "content/runtime/AllContent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(runtime->ScreenSize().x, 540);
        world.GetSystem<PlatformServices>()->SaveStore().Save("probe", "kept");
    }
    EXPECT_EQ(GameWorld::Current(), nullptr);
    auto again = GameRuntime::Create(Config(data), error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->GetWorld().GetSystem<PlatformServices>()->SaveStore().Load("probe"), "kept");
}

TEST(GameRuntime, AFolderThatIsNotThereIsNamedInTheError) {
    std::string error;
    auto runtime = GameRuntime::Create(Config("no/such/folder"), error);
    EXPECT_EQ(runtime, nullptr);
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

TEST(AllContent, TheShippedFilesAreSound) {
    const std::vector<std::string> problems = CheckAllContent(ASSETS);
    for (const std::string& line : problems) {
        ADD_FAILURE() << line;
    }
}

} // namespace
} // namespace crowdrig

/*
 * Checks which log lines reach the sink of the bound world, and with which coloured prefix. The
 * fixture builds a world from a device setting, binds it as the game world and installs a sink
 * that copies each line into a vector, so a test calls the static logger and compares that vector.
 */
#include "game/core/Logger.h"
#include "game/core/GameWorld.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crowdrig {
namespace {

struct Line {
    LogLevel level;
    std::string text;
    bool operator==(const Line&) const = default;
};

/// A bound world whose log lines are kept for the test to read.
class LoggerTest : public ::testing::Test {
protected:
    explicit LoggerTest(bool developmentBuild = true)
        : _world(MakeConfig(developmentBuild)), _binding(_world) {
        // The sink receives a view of the text, so the line is copied into a string that can
        // outlive the call.
        _world.GetLog().SetSink([this](LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    static WorldConfig MakeConfig(bool developmentBuild) {
        WorldConfig config;
        config.device.developmentBuild = developmentBuild;
        return config;
    }

    // The world must be declared before its binding: members are built in this order and destroyed
    // in reverse, so the binding ends while the world still exists.
    World _world;
    GameWorld::Binding _binding;
    std::vector<Line> lines;
};

#if defined(CROWDRIG_DEV_BUILD)
TEST_F(LoggerTest, WritesEachLevelWithItsColouredPrefix) {
    Logger::Info("SaveDataManager: Save Data");
    Logger::Warning(42);
    Logger::Error(std::string("bad record"));
    EXPECT_EQ(lines, (std::vector<Line>{
                         {LogLevel::Info, "<color=#0080ff>[INFO]</color> SaveDataManager: Save Data"},
                         {LogLevel::Warning, "<color=yellow>[WARNING]</color> 42"},
                         {LogLevel::Error, "<color=red>[ERROR]</color> bad record"},
                     }));
}
#endif

// The test framework builds a fixture without arguments, so the release setting needs its own
// subclass.
class ReleaseDeviceLoggerTest : public LoggerTest {
protected:
    ReleaseDeviceLoggerTest() : LoggerTest(false) {}
};

TEST_F(ReleaseDeviceLoggerTest, KeepsWarningsAndErrorsAndDropsInformation) {
    Logger::Info("a");
    Logger::Warning("b");
    Logger::Error("c");
    // A failed save must be reported on a player's device too.
    EXPECT_EQ(lines, (std::vector<Line>{
                         {LogLevel::Warning, "<color=yellow>[WARNING]</color> b"},
                         {LogLevel::Error, "<color=red>[ERROR]</color> c"},
                     }));
    EXPECT_FALSE(Logger::Enabled());
}

// The shared fixture would keep its binding for the whole test, so this one binds in an inner
// block that ends before the error is logged.
TEST(LoggerBinding, AnUnboundWorldGetsNoLines) {
    std::vector<std::string> seen;
    World world;
    world.GetLog().SetSink([&](LogLevel, std::string_view text) { seen.emplace_back(text); });
    { GameWorld::Binding binding(world); }
    Logger::Error("after the world was unbound");
    EXPECT_TRUE(seen.empty());
}

} // namespace
} // namespace crowdrig

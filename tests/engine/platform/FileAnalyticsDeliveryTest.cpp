/*
 * Checks that game reports reach the log file and that a log that cannot be opened costs the game
 * nothing but a message. Reports go in through Deliver, the fixture reads the file back line by
 * line as JSON, and complaints collect in problems through the callback. The clock is passed in,
 * so the written time can be compared exactly.
 */
#include "engine/platform/FileAnalyticsDelivery.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace crowdrig {
namespace {

namespace fs = std::filesystem;

struct AnalyticsFileFixture : ::testing::Test {
    // The process id keeps parallel test runs apart; within one run the tests share this path, so
    // TearDown must empty it for the next.
    fs::path folder = fs::temp_directory_path() / ("crowdrig-analytics-" + std::to_string(::getpid()));
    std::vector<std::string> problems;
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    std::vector<nlohmann::json> Lines(const fs::path& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            // A line that is not complete JSON throws here and fails the test.
            out.push_back(nlohmann::json::parse(line));
        }
        return out;
    }
};

TEST_F(AnalyticsFileFixture, EachReportIsOneJsonLineOnDiskAtOnce) {
    FileAnalyticsDelivery delivery(
        folder / "analytics.log", [this](const std::string& p) { problems.push_back(p); },
        [] { return std::string("2026-01-01T00:00:00Z"); });
    // A start has no outcome yet: nullopt becomes null, while true and false become "won" and
    // "lost".
    delivery.Deliver({"game_started", "1", std::nullopt, 0});
    delivery.Deliver({"game_finished", "1", true, 0});
    delivery.Deliver({"game_finished", "5", false, 0});

    // Read while the delivery is still open: every report was flushed.
    const auto lines = Lines(folder / "analytics.log");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "game_started");
    EXPECT_TRUE(lines[0]["outcome"].is_null());
    EXPECT_EQ(lines[1]["event"], "game_finished");
    EXPECT_EQ(lines[1]["outcome"], "won");
    EXPECT_EQ(lines[2]["level"], "5");
    EXPECT_EQ(lines[2]["outcome"], "lost");
    EXPECT_EQ(lines[2]["time"], "2026-01-01T00:00:00Z");
    EXPECT_TRUE(problems.empty());
}

TEST_F(AnalyticsFileFixture, AnUnwritableLogIsReportedOnceAndNeverStopsTheGame) {
    // The parent folder does not exist, and two reports must still add up to one problem.
    FileAnalyticsDelivery delivery(folder / "no-such-folder" / "analytics.log",
                                   [this](const std::string& p) { problems.push_back(p); });
    delivery.Deliver({"game_started", "1", std::nullopt, 0});
    delivery.Deliver({"game_finished", "1", true, 0});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("analytics.log"), std::string::npos);
}

} // namespace
} // namespace crowdrig

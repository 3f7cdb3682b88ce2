/*
 * Feeds argument lists to the command line parser and checks what comes back. A run that may go
 * ahead carries options, while one that must end carries none and an exit code instead. The parser
 * is called in process, so no game is started.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crowdrig {
namespace {

ParsedCommandLine Parse(std::vector<std::string> args) {
    // The parser expects the program name in front, as main receives it. It is inserted before any
    // pointer is taken, because the insertion can move the strings and leave earlier pointers
    // dangling.
    args.insert(args.begin(), "crowdrig");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, AcceptsTheRunOptions) {
    const ParsedCommandLine parsed =
        Parse({"--headless", "--frames", "600", "--seed", "42", "--data-dir", "."});
    // An assertion that stops the test, since the lines below dereference the options.
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->frames, 600);
    EXPECT_EQ(parsed.options->seed, 42u);
    // "." exists wherever the test runs, which matters because a missing data folder is refused.
    EXPECT_EQ(parsed.options->dataDir, ".");
    EXPECT_EQ(parsed.options->steer, "track") << "today's steering unless asked";
}

TEST(CommandLine, AcceptsTheAutoplayOptions) {
    const ParsedCommandLine parsed =
        Parse({"--autoplay", "20", "--strategy", "lone", "--steer", "sweep", "--window", "--screenshots",
               "shots", "--check-content", "--debug", "--skin-shop", "--bench-battle", "50"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->autoplayLevels, 20);
    EXPECT_EQ(parsed.options->strategy, "lone");
    EXPECT_EQ(parsed.options->steer, "sweep");
    EXPECT_TRUE(parsed.options->window);
    EXPECT_EQ(parsed.options->screenshotsDir, "shots");
    EXPECT_TRUE(parsed.options->checkContent);
    EXPECT_TRUE(parsed.options->unlockDebug);
    EXPECT_TRUE(parsed.options->openSkinShop);
    EXPECT_EQ(parsed.options->benchBattle, 50);
}

TEST(CommandLine, HelpVersionAndBadInputEndTheRunWithTheirExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // Help and version count as success with 0 and bad input gives 2, yet neither yields options.
    // A caller must therefore test the options before reading them and use the exit code
    // otherwise.
    const Case cases[] = {
        {{"--help"}, 0},
        {{"--version"}, 0},
        {{"--frames", "many"}, 2},          // not a number
        {{"--frames", "-1"}, 2},            // negative
        {{"--seed", "1x"}, 2},              // trailing garbage
        {{"--no-such-flag"}, 2},            // unknown flag
        {{"--data-dir", "no/such/dir"}, 2}, // missing folder
        {{"--assets", "no/such/dir"}, 2},   // missing folder
        {{"--autoplay", "0"}, 2},           // no levels
        {{"--strategy", "random"}, 2},      // unknown strategy
        {{"--bench-battle", "-3"}, 2},      // no crowd
        {{"--bench-battle", "0"}, 2},       // no crowd
        {{"--bench-battle", "many"}, 2},    // not a number
        {{"--steer", "wobble"}, 2},         // unknown steering habit
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.args[0];
        EXPECT_EQ(parsed.exitCode, c.exitCode) << c.args[0];
    }
}

} // namespace
} // namespace crowdrig

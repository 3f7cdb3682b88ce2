#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace crowdrig {

/// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    int frames = 0; // 0: until the game quits (headless runs pick their own length)
    uint64_t seed = 1;
    std::string dataDir;           // empty: the platform's per-user data folder
    std::string assetsDir;         // empty: found beside the executable or in the source tree
    int autoplayLevels = 0;        // 0: a person plays
    std::string strategy = "best"; // autoplay placement: "best", "lone" or "edge"
    std::string steer = "track";   // autoplay steering: "track", "sweep" or "none"
    bool window = false;           // autoplay in a window instead of headless
    std::string screenshotsDir;    // empty: no screenshots
    bool checkContent = false;
    bool unlockDebug = false;  // the debug button from the start, as after holding the version text
    bool openSkinShop = false; // the skin shop open over the first level
    int benchBattle = 0;       // members of the battle benchmark's scene to run; 0: play
    std::string recordInput;   // window play: write the pointer of every frame to this file
    std::string replay;        // play a recorded file again, headless
    std::string audioOut;      // empty: no recording of the sound
};

/// Result of parsing: options to run with, or an exit code after help, version or an error
/// (already printed: help and version on standard output, one error line on standard error).
struct ParsedCommandLine {
    std::optional<CommandLine> options;
    int exitCode = 0;
};

ParsedCommandLine ParseCommandLine(int argc, char** argv);

} // namespace crowdrig

/*
 * Turns argv into a CommandLine, or into an exit code when there is nothing to run. The validators
 * at the top judge the raw text of an option and answer with an error message, or an empty string
 * to accept it. ParseCommandLine binds options to the fields of a local CommandLine, lets CLI11
 * fill them in, then checks the one rule that spans several options. Help, version and errors are
 * printed here, so the caller only has to pass the exit code on.
 */
#include "app/CommandLine.h"

#include "app/Version.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace crowdrig {

namespace {

// CLI11's own range check prints the whole double range; say it plainly instead.
CLI::Validator WholeNumber(long long min, long long max, const std::string& what) {
    // Captures by copy, because the validator outlives this call and `what` is a reference to the
    // caller's temporary string.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            try {
                size_t used = 0;
                // stoll stops at the first character it cannot use, so "12x" gives 12 with `used`
                // at 2 of 3 characters and is refused below. Text without a number, or one too big
                // for long long, throws instead and ends in the same message.
                const long long value = std::stoll(text, &used);
                if (used == text.size() && value >= min && value <= max) {
                    return {};
                }
            } catch (const std::exception&) {
            }
            return "expected a whole number of " + what + " from " + std::to_string(min) + " to " +
                   std::to_string(max) + ", got '" + text + "'";
        },
        "N");
}

const CLI::Validator FRAME_COUNT = WholeNumber(0, 100'000'000, "frames");
const CLI::Validator LEVEL_COUNT = WholeNumber(1, 100'000, "levels");
const CLI::Validator MEMBER_COUNT = WholeNumber(1, 100'000, "crowd members");

const CLI::Validator SEED(
    [](std::string& text) -> std::string {
        // Digits only, so a minus sign is refused. Nineteen digits reach at most
        // 9,999,999,999,999,999,999, which fits the 64-bit seed; a 20-digit number might not, so
        // none is taken.
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        return digits && text.size() <= 19 ? std::string{} : "expected a whole number, got '" + text + "'";
    },
    "S");

} // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    CLI::App cli{"Crowd Rig: build a vehicle from parts, then fire crowds at the enemy.", "crowdrig"};
    CommandLine options;
    cli.set_version_flag("--version", std::string("crowdrig ") + CROWDRIG_VERSION);
    cli.add_flag("--headless", options.headless, "Run without a window or GL");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(FRAME_COUNT);
    cli.add_option("--seed", options.seed, "Seed of the random source; the same seed gives the same run")
        ->check(SEED);
    cli.add_option("--data-dir", options.dataDir, "Folder for the save store, preferences and logs")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--assets", options.assetsDir, "Read the data files (settings, levels) from this folder")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--autoplay", options.autoplayLevels, "Let the player program play N levels (headless)")
        ->check(LEVEL_COUNT);
    // Play in app/main.cpp maps these words to a PlacementStrategy and takes a word it does not
    // know as "best", so a word added here needs a case there too.
    cli.add_option("--strategy", options.strategy,
                   "Autoplay placement: best, lone (one cannon by the base) or edge (one cannon at the "
                   "grid's edge)")
        ->check(CLI::IsMember({"best", "lone", "edge"}));
    cli.add_option("--steer", options.steer,
                   "Autoplay steering: track (follow the nearest enemy), sweep (side to side every 2 s) "
                   "or none (no finger after START)")
        ->check(CLI::IsMember({"track", "sweep", "none"}));
    cli.add_flag("--window", options.window, "Watch the autoplay player in a window");
    cli.add_option("--screenshots", options.screenshotsDir,
                   "Save PNGs of the build, the battle and the end windows into this folder");
    cli.add_flag("--debug", options.unlockDebug, "Unlock the debug menu button from the start");
    cli.add_flag("--skin-shop", options.openSkinShop, "Open the skin shop over the first level");
    cli.add_option("--bench-battle", options.benchBattle,
                   "Run the battle benchmark's scene with N members and N/5 enemies headless for --frames "
                   "frames (60 unless given) and print its figures")
        ->check(MEMBER_COUNT);
    cli.add_option("--record-input", options.recordInput,
                   "Window play: write every frame's pointer to this file, for --replay");
    cli.add_option("--replay", options.replay, "Play a file written by --record-input again, headless")
        ->check(CLI::ExistingFile);
    cli.add_option("--audio-out", options.audioOut,
                   "Record the game's sound, in game time, into this 16-bit WAV file");
    cli.add_flag("--check-content", options.checkContent,
                 "Read every settings and layout file, report each problem and exit");

    try {
        cli.parse(argc, argv);
        // Needs all options parsed, so it cannot be a check on one of them. Throwing inside the
        // try sends it through the ParseError branch: one line on standard error and exit code 2.
        if (!options.replay.empty() && (!options.recordInput.empty() || options.autoplayLevels > 0)) {
            throw CLI::ValidationError("--replay",
                                       "plays a recording on its own, without --record-input or --autoplay");
        }
    } catch (const CLI::CallForHelp&) {
        // Help and version are ParseErrors to CLI11, so their handlers must stand before the
        // general one, or --help would end as an error with code 2.
        std::cout << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion&) {
        std::cout << cli.version() << "\n";
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        // One line, naming what was wrong; --help tells the rest.
        std::cerr << "crowdrig: " << error.what() << " (see --help)\n";
        return {std::nullopt, 2};
    }
    return {options, 0};
}

} // namespace crowdrig

/*
 * Starts the program and picks one way to run it: content check, benchmark, replay, autoplay, a
 * person's play or a plain headless run. main settles the options, folders and lock, then Play
 * builds the audio, window, pointer source and runtime and boots the game. The plays other than a
 * replay share RunLoop, which chooses the length of each step and saves at the end. Objects handed
 * to the runtime are moved into its config, so Play keeps plain pointers to those it still needs
 * afterwards.
 */
#include "app/AppPaths.h"
#include "app/AudioSetup.h"
#include "app/AutoplayPlayer.h"
#include "app/BenchBattle.h"
#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/FrameLoop.h"
#include "app/LevelLines.h"
#include "app/ReplayRun.h"
#include "app/TesterShortcuts.h"
#include "app/Version.h"
#include "app/WatchedPointerSource.h"

#include "content/runtime/AllContent.h"
#include "content/runtime/GameRuntime.h"
#include "engine/input/RecordingPointerSource.h"
#include "engine/input/SdlPointerSource.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/save/SaveDataManager.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>

using namespace crowdrig;

namespace {

constexpr int DEFAULT_HEADLESS_FRAMES = 600;
constexpr int NO_DISPLAY_AUTOPLAY_LEVELS = 3;
// The help text of --bench-battle in app/CommandLine.cpp states this number too; change both
// together.
constexpr int DEFAULT_BENCH_FRAMES = 60;
/// Longest frame step in a window: a stall (dragging the window, a breakpoint) must not tunnel
/// fighters through walls.
constexpr float MAX_WINDOW_FRAME = 0.05f;

// Problems go to standard output, one per line, and make the exit code 1, so a script can use
// either.
int CheckContent(const std::filesystem::path& assets) {
    const std::vector<std::string> problems = CheckAllContent(assets);
    for (const std::string& line : problems) {
        std::printf("%s\n", line.c_str());
    }
    if (problems.empty()) {
        std::printf("crowdrig: every settings, layout and localization file in %s is sound\n",
                    assets.string().c_str());
        return 0;
    }
    std::printf("crowdrig: %zu problem(s) found\n", problems.size());
    return 1;
}

/// A window with a GL context, or null after saying why. SDL falls back to its offscreen driver
/// when there is no display; a window nobody can see counts as none for a person.
std::unique_ptr<Window> OpenWindow(bool visible, std::string& error) {
    WindowSettings settings;
    settings.visible = visible;
    std::unique_ptr<Window> window = Window::Create(settings, error);
    // Asked after Window::Create, since SDL names a driver only once its video part is running.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver != nullptr && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    // Only a window meant for a person is refused here. Screenshot runs ask for an invisible one
    // and may well be on the offscreen driver.
    if (window != nullptr && visible && invisible) {
        // The window goes first, while the video subsystem it was made on is still up.
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "SDL found only its offscreen driver";
    }
    return window;
}

// Shared by Play and the replay; RunReplay then puts the recorded seed over this one and clears
// the data folder.
RuntimeConfig BaseConfig(const CommandLine& options, const AppPaths& paths) {
    RuntimeConfig config;
    config.assetsFolder = paths.assets;
    config.dataFolder = paths.data;
    config.seed = options.seed;
    config.version = CROWDRIG_VERSION;
    return config;
}

/// Ticks until the game quits, the frame limit is reached or the autoplay player is done, then
/// saves and returns what `finish` returns.
int RunLoop(GameRuntime& runtime, Window* window, AutoplayPlayer* autoplay, int frameLimit,
            const std::function<int()>& finish) {
    World& world = runtime.GetWorld();
    uint64_t last = SDL_GetPerformanceCounter();
    int frame = 0;
    const auto tick = [&]() {
        // Checked before ticking, so a limit of 2 gives exactly two ticks: the third call finds
        // `frame` at 2 and stops. A limit of 0 means none.
        if ((frameLimit > 0 && frame >= frameLimit) || world.QuitRequested() ||
            (autoplay != nullptr && autoplay->Done())) {
            return false;
        }
        ++frame;
        if (autoplay != nullptr) {
            autoplay->BeforeFrame();
        }
        // Headless and autoplay runs use this fixed step, even when watched in a window, so the
        // speed of the machine does not change the game time per frame.
        float step = Time::HEADLESS_FRAME;
        if (window != nullptr && autoplay == nullptr) {
            const uint64_t now = SDL_GetPerformanceCounter();
            // A stall of 2 s becomes a step of 0.05 s, and two frames 0.2 ms apart still advance
            // by 0.001 s, so the step is never zero.
            step =
                std::clamp(static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()),
                           0.001f, MAX_WINDOW_FRAME);
            // Takes the real time, not the clamped step: what a stall lost is dropped and not
            // caught up in later frames.
            last = now;
        }
        world.Tick(step);
        if (window != nullptr) {
            window->WaitForFrame(world.Device().targetFrameRate > 0 ? world.Device().targetFrameRate : 60);
        }
        return true;
    };
    // Both lambdas refer to locals of this function and its callers, so those must stay alive
    // until `finish` has run.
    return RunFrames(tick, [&] {
        // Closing the window saves, as a phone does when the game is closed.
        world.NotifyApplicationQuit();
        return finish();
    });
}

int Play(const CommandLine& options, const AppPaths& paths) {
    // Comes before any audio or window is made, as a replay needs neither.
    if (!options.replay.empty()) {
        return RunReplay(BaseConfig(options, paths), options.replay);
    }
    // "--autoplay 5" alone opens no window, "--autoplay 5 --window" does, and --headless wins over
    // --window.
    const bool wantWindow = !options.headless && (options.autoplayLevels == 0 || options.window);
    const bool wantPictures = !options.screenshotsDir.empty();
    std::string audioError;
    std::unique_ptr<AudioService> audio = MakeAudioService({wantWindow, options.audioOut}, audioError);
    if (audio == nullptr) {
        std::fprintf(stderr, "crowdrig: %s\n", audioError.c_str());
        return 2;
    }
    std::unique_ptr<Window> window;
    int autoplayLevels = options.autoplayLevels;
    if (wantWindow || wantPictures) {
        std::string error;
        if (!wantWindow) {
            // Has to be set before OpenWindow, because SDL reads the hint when its video part
            // starts.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); // pictures without a display
        }
        window = OpenWindow(wantWindow, error);
        // Only a person's play falls back to headless autoplay. If autoplay was to be watched, or
        // pictures were asked for, a missing window is an error.
        if (window == nullptr && wantWindow && autoplayLevels == 0) {
            std::printf("crowdrig: no display to open a window on (%s); playing %d levels headless with the "
                        "autoplay player instead\n",
                        error.c_str(), NO_DISPLAY_AUTOPLAY_LEVELS);
            std::fflush(stdout);
            autoplayLevels = NO_DISPLAY_AUTOPLAY_LEVELS;
        } else if (window == nullptr) {
            std::fprintf(stderr, "crowdrig: cannot open a window: %s\n", error.c_str());
            return 1;
        }
    }

    RuntimeConfig config = BaseConfig(options, paths);
    config.audio = std::move(audio);
    WatchedPointerSource* watched = nullptr;
    InputRecorder* personRecorder = nullptr; // kept by the pointer source
    if (window != nullptr) {
        std::string error;
        auto backend = GlRenderBackend::Create(*window, error);
        if (backend == nullptr) {
            std::fprintf(stderr, "crowdrig: cannot draw in the window: %s\n", error.c_str());
            return 1;
        }
        config.backend = std::move(backend);
        if (autoplayLevels > 0) {
            auto source = std::make_unique<WatchedPointerSource>();
            // Taken before the source is moved into the config; the script inside is what the
            // autoplay player steers below.
            watched = source.get();
            config.pointer = std::move(source);
        } else {
            std::unique_ptr<PointerSource> person = std::make_unique<SdlPointerSource>();
            if (!options.recordInput.empty()) {
                auto recorder =
                    InputRecorder::Create(options.recordInput, options.seed, window->DrawableSize(), error);
                if (recorder == nullptr) {
                    std::fprintf(stderr, "crowdrig: %s\n", error.c_str());
                    return 2;
                }
                personRecorder = recorder.get();
                person = std::make_unique<RecordingPointerSource>(std::move(person), std::move(recorder));
            }
            config.pointer = std::move(person);
            config.deviceHaptics = true;
        }
    }
    const bool personPlays = window != nullptr && autoplayLevels == 0;
    // Cannot be settled while parsing: a missing display may have turned a person's play into
    // headless autoplay only a moment ago.
    if (!options.recordInput.empty() && !personPlays) {
        std::fprintf(stderr,
                     "crowdrig: --record-input records a person's play in a window, and there is none\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<GameRuntime> runtime = GameRuntime::Create(std::move(config), error);
    if (runtime == nullptr) {
        std::fprintf(stderr, "crowdrig: %s\n", error.c_str());
        return 1;
    }
    // Listen from before the first stage loads.
    TesterShortcuts shortcuts(runtime->GetWorld(), options.unlockDebug, options.openSkinShop);
    if (personRecorder != nullptr) {
        // A replay starts from the record this play starts from.
        const auto stored =
            runtime->GetWorld().GetSystem<PlatformServices>()->SaveStore().Load(SaveDataManager::SaveDataKey);
        if (stored) {
            personRecorder->StartRecord(*stored);
        }
    }
    // Declared after the runtime so that it is destroyed first: its destructor may still print a
    // line and read the save.
    std::optional<LevelLines> lines;
    if (personPlays) {
        lines.emplace(runtime->GetWorld(), stdout);
    }
    if (!runtime->Boot()) {
        return 1; // the start-up hook has said what was wrong
    }

    if (autoplayLevels > 0) {
        // Without a window no pointer source was put in the config, and the runtime's own scripted
        // input is used.
        ScriptedPointer& script = watched != nullptr ? watched->Script() : *runtime->ScriptedInput();
        AutoplayOptions autoplayOptions;
        autoplayOptions.levels = autoplayLevels;
        autoplayOptions.strategy = options.strategy == "lone"   ? PlacementStrategy::Lone
                                   : options.strategy == "edge" ? PlacementStrategy::Edge
                                                                : PlacementStrategy::Best;
        autoplayOptions.steer = SteerHabitNamed(options.steer).value_or(SteerHabit::Track);
        autoplayOptions.screenshotsFolder = options.screenshotsDir;
        // Lives in this block because RunLoop asks it before each frame whether it is done, and
        // `finish` reads its result.
        AutoplayPlayer player(*runtime, script, autoplayOptions);
        return RunLoop(*runtime, window.get(), &player, options.frames, [&] {
            player.PrintSummary();
            return player.Failed() ? 1 : 0;
        });
    }
    if (window != nullptr) {
        return RunLoop(*runtime, window.get(), nullptr, options.frames, [] { return 0; });
    }
    // RunLoop takes 0 as "no limit", and with neither a window nor a player there may be nothing
    // to end the run, so a default length is put in.
    const int frames = options.frames > 0 ? options.frames : DEFAULT_HEADLESS_FRAMES;
    return RunLoop(*runtime, nullptr, nullptr, frames, [&] {
        std::printf("crowdrig: ran %d frames headless (seed %llu)\n", frames,
                    static_cast<unsigned long long>(options.seed));
        return 0;
    });
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    const CommandLine& options = *parsed.options;
    std::optional<std::filesystem::path> assets = ResolveAssets(options);
    if (!assets) {
        return 2;
    }
    // The content check and the benchmark return before the data folder is resolved and locked, so
    // they can run beside an open game.
    if (options.checkContent) {
        return CheckContent(*assets);
    }
    if (options.benchBattle > 0) {
        return RunBenchBattle(*assets, options.benchBattle,
                              options.frames > 0 ? options.frames : DEFAULT_BENCH_FRAMES);
    }
    std::optional<std::filesystem::path> data = ResolveData(options);
    if (!data || !PrepareScreenshotsFolder(options)) {
        return 2;
    }
    std::string error;
    // Held until main returns, so it also covers the save at the end of RunLoop. A replay passes
    // through here as well, and is refused while a game runs on the same folder.
    const std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(*data, error);
    if (lock == nullptr) {
        std::fprintf(stderr, "crowdrig: %s\n", error.c_str());
        return 2;
    }
    return Play(options, AppPaths{*assets, *data});
}

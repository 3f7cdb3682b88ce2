/*
 * Rebuilds a recorded play: the recording supplies the seed, the screen, the starting save record
 * and the length of each tick. The order of setup matters, since the save record and the listeners
 * have to be in place before Boot. The loop ends when the recorded steps run out or the game asks
 * to quit.
 */
#include "app/ReplayRun.h"

#include "app/LevelLines.h"
#include "engine/input/ReplayPointerSource.h"
#include "engine/platform/PlatformServices.h"
#include "game/save/SaveDataManager.h"

#include <cstdio>

namespace crowdrig {

int RunReplay(RuntimeConfig config, const std::filesystem::path& recordingFile, std::FILE* out,
              const std::function<void(World&)>& watch) {
    std::string error;
    std::optional<InputRecording> recording = InputRecording::Read(recordingFile, error);
    if (!recording) {
        std::fprintf(stderr, "crowdrig: %s\n", error.c_str());
        return 2;
    }
    std::fprintf(out, "crowdrig: replaying %s: seed %llu, %zu frames on a %gx%g screen\n",
                 recordingFile.string().c_str(), static_cast<unsigned long long>(recording->seed),
                 recording->frames.size(), static_cast<double>(recording->screen.x),
                 static_cast<double>(recording->screen.y));
    config.seed = recording->seed;
    config.dataFolder.clear(); // a replay never touches the player's own store
    config.headlessScreen = recording->screen;
    config.backend = nullptr;
    // Copied out now, because the recording is moved into the pointer source on the next line.
    const std::optional<std::string> startRecord = recording->startRecord;
    auto source = std::make_unique<ReplayPointerSource>(std::move(*recording));
    // Moving the unique_ptr does not move the source itself, so this reference still serves the
    // loop below after the config has taken ownership.
    ReplayPointerSource& replay = *source;
    config.pointer = std::move(source);
    std::unique_ptr<GameRuntime> runtime = GameRuntime::Create(std::move(config), error);
    if (runtime == nullptr) {
        std::fprintf(stderr, "crowdrig: %s\n", error.c_str());
        return 1;
    }
    World& world = runtime->GetWorld();
    if (startRecord) {
        world.GetSystem<PlatformServices>()->SaveStore().Save(SaveDataManager::SaveDataKey, *startRecord);
    }
    // Subscribes before Boot so as not to miss the first stage load, and is declared after the
    // runtime so that it is destroyed while the world still exists.
    LevelLines lines(world, out);
    if (watch) {
        watch(world);
    }
    if (!runtime->Boot()) {
        return 1;
    }
    while (const std::optional<float> step = replay.NextStep()) {
        if (world.QuitRequested()) {
            break;
        }
        world.Tick(*step);
    }
    world.NotifyApplicationQuit();
    lines.Flush();
    return 0;
}

} // namespace crowdrig

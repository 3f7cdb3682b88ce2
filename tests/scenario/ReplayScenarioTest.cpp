#include "app/AutoplayPlayer.h"
#include "app/LevelLines.h"
#include "app/ReplayRun.h"
#include "content/runtime/GameRuntime.h"
#include "engine/core/StateHash.h"
#include "engine/input/RecordingPointerSource.h"
#include "engine/input/ScriptedPointer.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace crowdrig {
namespace {

const std::filesystem::path ASSETS = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets";
constexpr uint64_t SEED = 3;

/// The world's fingerprint at each level's end, whoever plays: it listens to the bound world's
/// bus from Listen on, and may outlive that world.
class EndFingerprints final : public IEventSubscribable<GameEventType> {
public:
    void Listen() { InGameEvents::Subscribe(this); }
    ~EndFingerprints() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(GameEventType e) override {
        if ((e == GameEventType::LastPhaseEnded || e == GameEventType::EnemyReachDeadArea) &&
            GameWorld::Current()) {
            hashes.push_back(HashWorldState(*GameWorld::Current()));
        }
    }
    std::vector<uint64_t> hashes;
};

struct Played {
    std::vector<uint64_t> hashes;
    std::string lines;
};

RuntimeConfig Config() {
    RuntimeConfig config;
    config.assetsFolder = ASSETS; // the store stays in memory: every run starts fresh
    config.seed = SEED;
    return config;
}

/// One level played by the player program at the game's frame step, its pointer recorded.
Played PlayOneLevel(const std::filesystem::path& recording) {
    RuntimeConfig config = Config();
    auto script = std::make_unique<ScriptedPointer>();
    ScriptedPointer& finger = *script;
    std::string error;
    auto recorder = InputRecorder::Create(recording, SEED, config.headlessScreen, error);
    EXPECT_NE(recorder, nullptr) << error;
    config.pointer = std::make_unique<RecordingPointerSource>(std::move(script), std::move(recorder));
    auto runtime = GameRuntime::Create(std::move(config), error);
    EXPECT_NE(runtime, nullptr) << error;
    EndFingerprints ends;
    ends.Listen();
    Played played;
    {
        LevelLines lines(runtime->GetWorld(), nullptr);
        EXPECT_TRUE(runtime->Boot());
        AutoplayOptions options;
        options.levels = 1;
        AutoplayPlayer player(*runtime, finger, options);
        World& world = runtime->GetWorld();
        for (int frame = 0; frame < 60 * 240 && !player.Done(); ++frame) {
            player.BeforeFrame();
            world.Tick(Time::HEADLESS_FRAME);
        }
        EXPECT_TRUE(player.Done());
        lines.Flush();
        played.lines = lines.Printed();
    }
    played.hashes = ends.hashes;
    runtime.reset();
    return played;
}

TEST(Replay, ARecordedPlayReplaysHeadlessToTheSameWorldAndTheSameLines) {
    TempFolder folder("replay");
    const std::filesystem::path recording = folder.Path() / "play.txt";
    const Played first = PlayOneLevel(recording);
    ASSERT_EQ(first.hashes.size(), 1u);
    ASSERT_NE(first.lines.find("level=1 outcome="), std::string::npos) << first.lines;

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::vector<uint64_t> replayed;
    {
        EndFingerprints ends;
        EXPECT_EQ(RunReplay(Config(), recording, out, [&](World&) { ends.Listen(); }), 0);
        replayed = ends.hashes;
    }
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        text += static_cast<char>(c);
    }
    std::fclose(out);
    // The game played twice from one seed and one input: the same world at every level's end.
    EXPECT_EQ(replayed, first.hashes) << "the replay parted from the play";
    // The replay says what it plays, then prints the play's own lines.
    EXPECT_NE(text.find("replaying"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find('\n') + 1), first.lines);
}

} // namespace
} // namespace crowdrig

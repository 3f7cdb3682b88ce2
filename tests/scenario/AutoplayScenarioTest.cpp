#include "app/AutoplayPlayer.h"
#include "app/ScenePeek.h"
#include "content/runtime/GameRuntime.h"
#include "engine/audio/RecordingAudioService.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCue.h"
#include "game/core/InGameEvents.h"
#include "game/level/LoadingWindow.h"
#include "game/player/PlayerCore.h"
#include "game/save/SaveDataManager.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace crowdrig {
namespace {

const std::filesystem::path ASSETS = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets";
/// Game time a level may take in these runs before the test gives up on it.
constexpr float LEVEL_LIMIT = 240;

/// Counts the stages loaded: one per level played, retries included.
class StageLoads final : public IEventSubscribable<GameEventType> {
public:
    StageLoads() { InGameEvents::Subscribe(this); }
    ~StageLoads() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(GameEventType e) override { count += e == GameEventType::StageLoaded ? 1 : 0; }
    int count = 0;
};

/// The name of a drawn piece of the kart (chassis, wheels, cockpit, shadow; the placed parts ride
/// on it too) whose centre lies under the road at y = 0, or empty when every piece is above it.
std::string PieceUnderTheRoad(const World& world) {
    const PlayerCore* player = world.FindFirstComponent<PlayerCore>();
    const Transform* vehicle = player != nullptr ? player->PlayerVehicle() : nullptr;
    if (vehicle == nullptr) {
        return {};
    }
    for (const MeshRenderer* piece : vehicle->Owner().GetComponentsInChildren<MeshRenderer>()) {
        if (piece->Owner().GetTransform().Position().y < 0) {
            return piece->Owner().Name();
        }
    }
    return {};
}

/// The whole game, headless, played by the player program through the scripted pointer alone.
class AutoplayScenario : public ::testing::Test {
protected:
    void Start(const std::filesystem::path& data) {
        RuntimeConfig config;
        config.assetsFolder = ASSETS;
        config.dataFolder = data;
        config.seed = 7;
        auto audio = std::make_unique<RecordingAudioService>();
        _audio = audio.get();
        config.audio = std::move(audio);
        std::string error;
        _runtime = GameRuntime::Create(std::move(config), error);
        ASSERT_NE(_runtime, nullptr) << error;
        _stageLoads = std::make_unique<StageLoads>();
        ASSERT_TRUE(_runtime->Boot());
    }
    void TearDown() override {
        _stageLoads.reset();
        _runtime.reset();
    }

    /// Plays `levels` levels; false when they did not end in time. The kart stays on its wheels
    /// all the way, through the battles and the drives between them.
    bool Play(AutoplayPlayer& player, int levels) {
        World& world = _runtime->GetWorld();
        std::string sunk;
        for (int frame = 0; frame < static_cast<int>(LEVEL_LIMIT * 60) * levels && !player.Done(); ++frame) {
            player.BeforeFrame();
            world.Tick();
            if (sunk.empty()) {
                sunk = PieceUnderTheRoad(world);
                EXPECT_EQ(sunk, "") << "sank under the road at " << world.GetTime().gameTime << " s";
            }
        }
        return player.Done() && !player.Failed();
    }

    /// The level caption of the home window, once it reads `expected` or 20 s have passed (the
    /// reload waits for the flying coins and the curtain).
    std::string WaitForCaption(const std::string& expected) {
        World& world = _runtime->GetWorld();
        std::string caption;
        for (int frame = 0; frame < 20 * 60 && caption != expected; ++frame) {
            world.Tick();
            SceneObject* object = ScenePeek::FindActive(world, "LevelText");
            caption = object != nullptr && object->GetComponent<Text>() != nullptr
                          ? object->GetComponent<Text>()->GetText()
                          : std::string();
        }
        return caption;
    }

    /// Ticks until the stage count reaches `count` (at most 20 s).
    int WaitForStageLoads(int count) {
        for (int frame = 0; frame < 20 * 60 && _stageLoads->count < count; ++frame) {
            _runtime->GetWorld().Tick();
        }
        return _stageLoads->count;
    }

    SaveData& Save() { return SaveDataManager::Instance()->Data(); }
    int Heard(SoundCue cue) const { return _audio->Count(SoundIdOf(cue)); }

    TempFolder _data{"autoplay"};
    std::unique_ptr<GameRuntime> _runtime;
    std::unique_ptr<StageLoads> _stageLoads;
    RecordingAudioService* _audio = nullptr;
};

TEST_F(AutoplayScenario, AStrongBuildWinsTheTutorialAndANormalLevelAndIsPaidFiftyCoinsEach) {
    Start(_data.Path());
    AutoplayOptions options;
    options.levels = 2;
    // Every picture it takes shows the game, never the loading curtain: headless, a picture
    // says where it would have gone, in the frame it is taken.
    options.screenshotsFolder = _data.Path() / "pictures";
    std::vector<std::string> pictures;
    std::vector<std::string> curtained;
    _runtime->GetWorld().GetLog().SetSink([&](LogLevel, std::string_view line) {
        if (line.find(".png") == std::string_view::npos) {
            return;
        }
        const std::string name = std::filesystem::path(std::string(line)).filename().string();
        pictures.push_back(name);
        const LoadingWindow* curtain = LoadingWindow::Instance();
        if (curtain != nullptr && !curtain->IsLifted()) {
            curtained.push_back(name);
        }
    });
    AutoplayPlayer player(*_runtime, *_runtime->ScriptedInput(), options);
    ASSERT_TRUE(Play(player, 2));
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "level2-build.png"), pictures.end());
    EXPECT_EQ(curtained, std::vector<std::string>{});
    ASSERT_EQ(player.Outcomes().size(), 2u);
    for (const LevelOutcome& outcome : player.Outcomes()) {
        EXPECT_TRUE(outcome.won) << "level " << outcome.level;
        EXPECT_GT(outcome.rate, 2.0f) << "more than a lone cannon";
        EXPECT_EQ(outcome.attempt, 1) << "level " << outcome.level;
    }
    EXPECT_EQ(player.Outcomes()[0].level, 1);
    EXPECT_EQ(player.Outcomes()[1].level, 2);
    EXPECT_EQ(WaitForCaption("Level 3"), "Level 3");
    EXPECT_EQ(Save().ClearCount, 2);
    EXPECT_EQ(Save().StoredCoin, 100);
    // Every moment of a won level is heard, through the real input path.
    for (SoundCue cue :
         {SoundCue::PartPickUp, SoundCue::PartSnap, SoundCue::ButtonPress, SoundCue::CannonShot,
          SoundCue::MemberStrike, SoundCue::EnemyHit, SoundCue::EnemyDeath, SoundCue::WallCrack,
          SoundCue::WallBreak, SoundCue::CoinPick, SoundCue::PhaseCleared, SoundCue::CoinCount}) {
        EXPECT_GT(Heard(cue), 0) << "cue " << static_cast<int>(cue);
    }
    EXPECT_EQ(Heard(SoundCue::Start), 2);
    EXPECT_EQ(Heard(SoundCue::WinFanfare), 2);
    EXPECT_EQ(Heard(SoundCue::FailureSting), 0);
    EXPECT_GE(_audio->MusicStops(), 2) << "the music ends with each level";

    // The credits were saved on the reloads: a new run from the same folder finds them.
    _runtime.reset();
    Start(_data.Path());
    EXPECT_EQ(Save().StoredCoin, 100);
    EXPECT_EQ(Save().ClearCount, 2);
}

TEST_F(AutoplayScenario, ANewcomerWithOneCannonAtTheGridsEdgeWhoNeverSteersStillWinsTheTutorial) {
    // A weak build aimed past the enemies, and no finger after START: the tutorial's enemies must
    // draw the fighters to them rather than walk round them.
    Start(_data.Path());
    AutoplayOptions options;
    options.levels = 1;
    options.strategy = PlacementStrategy::Edge;
    options.steer = SteerHabit::None;
    AutoplayPlayer player(*_runtime, *_runtime->ScriptedInput(), options);
    ASSERT_TRUE(Play(player, 1));
    ASSERT_EQ(player.Outcomes().size(), 1u);
    EXPECT_TRUE(player.Outcomes()[0].won);
    EXPECT_EQ(player.Outcomes()[0].level, 1);
    EXPECT_EQ(player.Outcomes()[0].attempt, 1);
    EXPECT_EQ(Save().ClearCount, 1);
}

TEST_F(AutoplayScenario, ALoneCannonLosesAHardStageAndTheRetryReplaysTheSameLevel) {
    Start(_data.Path());
    Save().ClearCount = 8; // level 9: a medium area, then hard ones and a boss
    AutoplayOptions options;
    options.levels = 1;
    options.strategy = PlacementStrategy::Lone;
    AutoplayPlayer player(*_runtime, *_runtime->ScriptedInput(), options);
    ASSERT_TRUE(Play(player, 1));
    ASSERT_EQ(player.Outcomes().size(), 1u);
    EXPECT_FALSE(player.Outcomes()[0].won);
    EXPECT_EQ(player.Outcomes()[0].level, 9) << "the game's level number, not the count of plays";
    EXPECT_EQ(player.Outcomes()[0].attempt, 1);
    EXPECT_EQ(WaitForStageLoads(2), 2) << "the retry loads the stage again";
    EXPECT_EQ(WaitForCaption("Level 9"), "Level 9");
    EXPECT_EQ(Save().ClearCount, 8);
    EXPECT_EQ(Save().StoredCoin, 0);
    EXPECT_EQ(Heard(SoundCue::FailureSting), 1);
    EXPECT_EQ(Heard(SoundCue::WinFanfare), 0);
    EXPECT_EQ(_audio->MusicStops(), 1) << "the loss stops the music";
    EXPECT_EQ(_audio->MusicStarts(), 2) << "and the retry starts it again";
}

} // namespace
} // namespace crowdrig

#include "content/runtime/GameRuntime.h"
#include "engine/core/World.h"
#include "game/battle/BattleArea.h"
#include "game/battle/EnemyCore.h"
#include "game/battle/EnemyHealth.h"
#include "game/core/InGameEvents.h"
#include "game/core/TagName.h"
#include "game/level/AnalyticsSwitch.h"
#include "game/level/GameManager.h"
#include "game/level/Stage.h"
#include "game/save/SaveDataManager.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace crowdrig {
namespace {

const std::filesystem::path ASSETS = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets";

/// Game events of the phase flow, in the order raised.
class FlowLog final : public IEventSubscribable<GameEventType> {
public:
    FlowLog() { InGameEvents::Subscribe(this); }
    ~FlowLog() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(GameEventType e) override {
        if (e == GameEventType::PhaseStarted || e == GameEventType::PhaseEnded ||
            e == GameEventType::LastPhaseEnded || e == GameEventType::EnemyReachDeadArea) {
            events.push_back(e);
        }
    }
    std::vector<GameEventType> events;
};

/// The whole game, headless, over the shipped assets and a fresh data folder.
class LevelFlow : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    /// One run of the game over the test's data folder, booted into "Launch".
    void Start() {
        RuntimeConfig config;
        config.assetsFolder = ASSETS;
        config.dataFolder = _data.Path();
        std::string error;
        _runtime = GameRuntime::Create(std::move(config), error);
        ASSERT_NE(_runtime, nullptr) << error;
        AnalyticsSwitch::SendAnalyticsEvent = true; // reports go out in a development build too
        ASSERT_TRUE(_runtime->Boot());
    }
    void TearDown() override { _runtime.reset(); }

    World& GetWorld() { return _runtime->GetWorld(); }
    SaveData& Save() { return SaveDataManager::Instance()->Data(); }

    /// The stage of the main scene loaded last, once it is there.
    Stage* WaitForStage(const std::string& previous = "") {
        for (int frame = 0; frame < 120; ++frame) {
            GetWorld().Tick();
            SceneObject* object = GetWorld().FindWithTag(TagName::STAGE);
            if (GetWorld().ActiveSceneName() == "Main" && object != nullptr && object->IsAlive() &&
                object != _lastStage.Get()) {
                _lastStage = object;
                GetWorld().TickSeconds(0.05f); // the areas have collected their enemies
                return object->GetComponent<Stage>();
            }
        }
        ADD_FAILURE() << "no stage after " << previous;
        return nullptr;
    }

    std::vector<nlohmann::json> Reports() {
        std::vector<nlohmann::json> out;
        std::ifstream in(_data.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            out.push_back(nlohmann::json::parse(line));
        }
        return out;
    }

    /// Every enemy of the running phase struck down as crowd members would.
    void KillCurrentPhase(Stage& stage) {
        const std::vector<Handle<EnemyCore>> enemies = stage.CurrentPhaseEnemies();
        ASSERT_FALSE(enemies.empty());
        for (const Handle<EnemyCore>& handle : enemies) {
            EnemyCore* enemy = handle.Get();
            ASSERT_NE(enemy, nullptr);
            enemy->ApplyDamage(enemy->Health()->MaxHealth());
            EXPECT_EQ(enemy->Health()->CurrentHealth, 0);
            enemy->Death();
        }
        GetWorld().Tick(); // each death is counted one frame later
        GetWorld().Tick();
    }

    /// The player character travels the route and reports its arrival; without one, arrive by hand.
    void ArriveAtNextPhase(const FlowLog& log) {
        const auto started = [&log] {
            return std::count(log.events.begin(), log.events.end(), GameEventType::PhaseStarted);
        };
        const auto before = started();
        if (GetWorld().FindWithTag(TagName::PLAYER) == nullptr) {
            InGameEvents::Trigger(GameEventType::PlayerReachPhaseStartPos);
            return;
        }
        for (int step = 0; step < 60 && started() == before; ++step) {
            GetWorld().TickSeconds(0.1f);
        }
        EXPECT_EQ(started(), before + 1) << "the player character did not arrive";
    }

    /// Starts the level and kills every phase's enemies in turn; the phase events it expects.
    std::vector<GameEventType> WinLevel(Stage& stage, const FlowLog& log) {
        InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
        const int phases = static_cast<int>(stage.BattleAreas().size());
        std::vector<GameEventType> expected;
        for (int phase = 0; phase < phases; ++phase) {
            expected.push_back(GameEventType::PhaseStarted);
            KillCurrentPhase(stage);
            if (phase + 1 < phases) {
                expected.push_back(GameEventType::PhaseEnded);
                EXPECT_EQ(stage.CurrentPhaseIndex(), phase + 1);
                ArriveAtNextPhase(log);
            }
        }
        expected.push_back(GameEventType::LastPhaseEnded);
        return expected;
    }

    void Reload() {
        GameManager::ReloadMainScene();
        GetWorld().TickSeconds(0.4f);
    }

    TempFolder _data{"level-flow"};
    std::unique_ptr<GameRuntime> _runtime;
    Handle<SceneObject> _lastStage;
};

TEST_F(LevelFlow, ATutorialIsWonPhaseByPhaseAndTheNextLoadPlaysLevelTwo) {
    Stage* stage = WaitForStage();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->Owner().Name(), "StageTutorial");
    EXPECT_TRUE(GameManager::IsTutorialLevel());
    EXPECT_EQ(Save().ClearCount, 0);
    std::vector<nlohmann::json> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["event"], "game_started");
    EXPECT_EQ(reports[0]["level"], "1");

    FlowLog log;
    const std::vector<GameEventType> expected = WinLevel(*stage, log);
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(Save().ClearCount, 1);
    reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1]["event"], "game_finished");
    EXPECT_EQ(reports[1]["outcome"], "won");
    EXPECT_EQ(reports[1]["level"], "1");

    Reload();
    stage = WaitForStage("the reload");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->Owner().Name(), "Stage02"); // element 1 of the normal list
    EXPECT_FALSE(GameManager::IsTutorialLevel());
    reports = Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2]["event"], "game_started");
    EXPECT_EQ(reports[2]["level"], "2");
}

TEST_F(LevelFlow, AnEnemyAtTheDeadAreaLosesTheLevelOnceAndTheRetryKeepsTheLevel) {
    Stage* stage = WaitForStage();
    ASSERT_NE(stage, nullptr);
    Save().ClearCount = 1; // as if the tutorial were behind us; the next load plays level 2
    Save().ShouldTrackLevelStart = true;
    Reload();
    stage = WaitForStage("the reload");
    ASSERT_NE(stage, nullptr);
    const std::string stageName = stage->Owner().Name();

    FlowLog log;
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    // The first enemy is carried to just before its area's dead area and runs on into it.
    BattleArea& area = *stage->BattleAreas()[0];
    SceneObject* line = area.Owner().FindChild("DeadArea");
    ASSERT_NE(line, nullptr);
    EnemyCore* runner = stage->CurrentPhaseEnemies()[0].Get();
    ASSERT_NE(runner, nullptr);
    runner->GetTransform().SetPosition(line->GetTransform().Position() + Vec3(0, -1, 1.5f));
    const auto losses = [&log] {
        return std::count(log.events.begin(), log.events.end(), GameEventType::EnemyReachDeadArea);
    };
    for (int step = 0; step < 30 && losses() == 0; ++step) {
        GetWorld().TickSeconds(0.1f);
    }
    GetWorld().TickSeconds(0.5f); // the others have stopped; nobody crosses again
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), GameEventType::EnemyReachDeadArea), 1);
    EXPECT_EQ(Save().ClearCount, 1);

    std::vector<nlohmann::json> reports = Reports();
    ASSERT_EQ(reports.size(), 3u); // started 1, started 2, lost 2
    EXPECT_EQ(reports[2]["event"], "game_finished");
    EXPECT_EQ(reports[2]["outcome"], "lost");
    EXPECT_EQ(reports[2]["level"], "2");

    Reload(); // the failure window's retry
    stage = WaitForStage("the retry");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->Owner().Name(), stageName);
    EXPECT_EQ(Save().ClearCount, 1);
    EXPECT_EQ(Reports().size(), 3u); // no second start report for the same level
}

TEST_F(LevelFlow, AClearSurvivesQuittingBeforeTheReload) {
    Stage* stage = WaitForStage();
    ASSERT_NE(stage, nullptr);
    FlowLog log;
    WinLevel(*stage, log);
    ASSERT_EQ(Save().ClearCount, 1);
    GetWorld().NotifyApplicationQuit();
    _runtime.reset();

    Start();
    _lastStage = nullptr;
    stage = WaitForStage("the restart");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->Owner().Name(), "Stage02");
    const std::vector<nlohmann::json> reports = Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2]["event"], "game_started");
    EXPECT_EQ(reports[2]["level"], "2");
}

} // namespace
} // namespace crowdrig

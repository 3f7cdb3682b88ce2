/*
 * Carries one level from scene creation to its result, driven by events. OnCreate sets the level
 * flags from the saved clear count; OnStart sends a start report if one is due, then has the stage
 * built, and the generator's callback announces StageLoaded, starts the music and schedules the
 * lifting of the curtain. Later a win or loss event leads to LevelClear or GameOver, guarded by
 * two flags that last as long as this component. The clear counter and the start-report mark live
 * in the save record instead, so they outlast a scene reload.
 */
#include "game/level/GameManager.h"

#include "engine/core/World.h"
#include "game/analytics/AnalyticsReporter.h"
#include "game/audio/GameSounds.h"
#include "game/core/AdsEventType.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/core/SceneName.h"
#include "game/level/AnalyticsSwitch.h"
#include "game/level/LoadingWindow.h"
#include "game/level/StageGenerator.h"
#include "game/save/SaveDataManager.h"

namespace crowdrig {

namespace {

constexpr float CURTAIN_HIDE_DELAY = 0.5f;
constexpr float CURTAIN_FADE = 0.3f;

/// The save record, or null (logged) when the launch scene brought no save manager.
SaveData* Record() {
    SaveDataManager* manager = SaveDataManager::Instance();
    if (manager == nullptr) {
        Logger::Error("GameManager: no SaveDataManager; the launch scene must hold one");
        return nullptr;
    }
    return &manager->Data();
}

} // namespace

std::string GameManager::LevelNumber(int clearCount) {
    // Widened so that a wrapped counter still reads as a number, never as overflow.
    return std::to_string(static_cast<int64_t>(clearCount) + 1);
}

void GameManager::ReloadMainScene() {
    World* world = GameWorld::Current();
    if (world == nullptr) {
        Logger::Error("GameManager: ReloadMainScene with no bound world");
        return;
    }
    // The event comes before the save, so what a listener changes in the record while handling it
    // is still written.
    InGameEvents::Trigger(SystemEventType::BeforeMainSceneReload);
    if (SaveDataManager* manager = SaveDataManager::Instance()) {
        manager->Save();
    }
    // With a curtain this waits as the show's completion, so the old scene is replaced behind a
    // covered screen. The world is captured because this static method has no component to ask for
    // it later.
    auto loadMain = [world] { world->LoadScene(SceneName::MAIN); };
    if (LoadingWindow* curtain = LoadingWindow::Instance()) {
        curtain->Show(CURTAIN_FADE, loadMain);
    } else {
        loadMain(); // no curtain to wait for
    }
}

void GameManager::OnCreate() {
    InGameEvents::Subscribe(this);
    const SaveData* record = Record();
    // Without a record the flags are set as for a player who has cleared nothing.
    LevelFlags::OnGameManagerCreated(GetWorld(), record != nullptr ? record->ClearCount : 0);
}

void GameManager::OnStart() {
    if (SaveData* record = Record(); record != nullptr && record->ShouldTrackLevelStart) {
        // Cleared before the report and even when reports are not allowed, so one mark gives at
        // most one start report. A retry after a loss finds it still false and sends none;
        // LevelClear sets it again for the next level.
        record->ShouldTrackLevelStart = false;
        if (ReportsAllowed()) {
            AnalyticsReporter::OnGameStarted(LevelNumber(record->ClearCount));
        }
    }
    LoadStage();
}

void GameManager::OnRemove() {
    GameSounds::StopMusic(GetWorld());
    LevelFlags::OnGameManagerRemoved(GetWorld());
    InGameEvents::Dispose(this);
}

void GameManager::LoadStage() {
    StageGenerator* generator = _stageGenerator.Get();
    if (generator == nullptr) {
        Logger::Error("GameManager: no stage generator set in the scene");
        return;
    }
    // The generator runs this callback inside Generate, once the stage has been instantiated. If
    // it finds no usable template, it skips the callback, so StageLoaded is not announced and the
    // music does not start.
    generator->Generate([this] {
        InGameEvents::Trigger(GameEventType::StageLoaded);
        GameSounds::StartMusic(GetWorld());
        // The curtain stays closed a little longer, over the stage just built. It is looked up
        // when the delay ends rather than captured now, so no pointer has to stay valid in
        // between.
        ExecWithDelay(CURTAIN_HIDE_DELAY, [] {
            if (LoadingWindow* curtain = LoadingWindow::Instance()) {
                curtain->Hide(CURTAIN_FADE, nullptr);
            }
        });
    });
}

void GameManager::LevelClear() {
    SaveData* record = Record();
    if (record == nullptr) {
        return;
    }
    if (ReportsAllowed()) {
        // Must come before the increment, so that the report carries the level just won: with
        // ClearCount 4 it says "5".
        AnalyticsReporter::OnGameFinished(true, 0, LevelNumber(record->ClearCount));
    }
    record->IncrementClearCount();
    record->ShouldTrackLevelStart = true;
}

void GameManager::GameOver() {
    // A loss leaves both the counter and the start-report mark alone, so a retry plays and reports
    // the same level number.
    const SaveData* record = Record();
    if (record != nullptr && ReportsAllowed()) {
        AnalyticsReporter::OnGameFinished(false, 0, LevelNumber(record->ClearCount));
    }
}

void GameManager::OnRewardedVideoLoaded(bool isRVAvailable) {
    InGameEvents::Trigger(isRVAvailable ? AdsEventType::RewardedAdAvailable
                                        : AdsEventType::RewardedAdUnavailable);
}

void GameManager::OnTriggerEvent(GameEventType eventType) {
    switch (eventType) {
    case GameEventType::LevelStartButtonPressed:
        LevelFlags::OnLevelStartButtonPressed(GetWorld());
        break;
    case GameEventType::LastPhaseEnded:
        if (!_playerReachedGoal) { // a second clear event must not count the level twice
            LevelClear();
            // Saved at once, not only at the next reload: a game killed on the result window
            // keeps the win. One frame later, so the reward credited in this same dispatch
            // goes with it.
            ExecNextFrame([] {
                if (SaveDataManager* manager = SaveDataManager::Instance()) {
                    manager->Save();
                }
            });
            GameSounds::StopMusic(GetWorld());
        }
        _playerReachedGoal = true;
        break;
    case GameEventType::EnemyReachDeadArea:
        // An enemy that arrives after the win no longer turns it into a loss.
        if (!_playerReachedGoal && !_gameOver) {
            _gameOver = true;
            GameOver();
            GameSounds::StopMusic(GetWorld());
        }
        break;
    default:
        break;
    }
}

void GameManager::OnTriggerEvent(SystemEventType eventType) {
    if (eventType == SystemEventType::RuntimeDebugEnabled) {
        LevelFlags::OnRuntimeDebugEnabled(GetWorld());
    }
}

bool GameManager::ReportsAllowed() const {
    return AnalyticsSwitch::ReportsAllowed(GetWorld().Device());
}

} // namespace crowdrig

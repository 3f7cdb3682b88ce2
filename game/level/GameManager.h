#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/core/LevelFlags.h"
#include "game/core/SystemEventType.h"
#include "game/level/StageGenerator.h"

#include <string>

namespace crowdrig {

/// Runs one level of the main scene: tutorial flag, start report, stage generation, the clear or
/// game over with their reports, the level counter, and the reload for the next level or a retry.
class GameManager final : public Component,
                          public IEventSubscribable<GameEventType>,
                          public IEventSubscribable<SystemEventType> {
public:
    static bool IsTutorialLevel() { return LevelFlags::IsTutorialLevel(); }
    static bool LevelStarted() { return LevelFlags::LevelStarted(); }
    static bool IsRuntimeDebugEnabled() { return LevelFlags::IsRuntimeDebugEnabled(); }

    /// Ends the level: saves, covers the screen, then loads "Main" again in the bound world.
    static void ReloadMainScene();

    void SetStageGenerator(StageGenerator* generator) { _stageGenerator = generator; }

    void LoadStage();
    void LevelClear();
    void GameOver();
    /// Advert service hook: tells the bus whether a rewarded video can be shown.
    void OnRewardedVideoLoaded(bool isRVAvailable);

    /// The level number players see and reports carry: cleared levels + 1.
    static std::string LevelNumber(int clearCount);

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType eventType) override;
    void OnTriggerEvent(SystemEventType eventType) override;

private:
    bool ReportsAllowed() const;

    Handle<StageGenerator> _stageGenerator;
    bool _playerReachedGoal = false;
    bool _gameOver = false; // the lost report goes out once, however many enemies arrive
};

} // namespace crowdrig

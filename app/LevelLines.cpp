/*
 * Follows the game's events and turns each decided level into a LevelOutcome and a printed line. A
 * stage load resets the state, the start button samples the fire rate, and the first win or loss
 * fixes the result and its time. Flush writes it out later, before the scene reloads or at the end
 * of the run, because the coins are read only then.
 */
#include "app/LevelLines.h"

#include "engine/core/World.h"
#include "game/core/InGameEvents.h"
#include "game/save/SaveDataManager.h"
#include "game/vehicle/BuildArea.h"

#include <fmt/format.h>

namespace crowdrig {

LevelLines::LevelLines(World& world, std::FILE* out) : _world(world), _out(out) {
    InGameEvents::Subscribe(this);
}

LevelLines::~LevelLines() {
    Flush();
    InGameEvents::Dispose(this);
}

void LevelLines::OnTriggerEvent(GameEventType eventType) {
    switch (eventType) {
    case GameEventType::StageLoaded:
        if (SaveDataManager* save = SaveDataManager::Instance()) {
            // With 3 levels cleared, the one being loaded is level 4. Without a save manager
            // `_level` keeps its value, and at its initial 0 no outcome is recorded.
            _level = save->Data().ClearCount + 1;
        }
        _startedAt = _world.GetTime().gameTime;
        _won.reset();
        _rate = 0;
        break;
    case GameEventType::LevelStartButtonPressed:
        if (const BuildArea* area = BuildArea::Find(_world)) {
            _rate = area->CurrentTotalFireRate();
        }
        break;
    case GameEventType::LastPhaseEnded:
    case GameEventType::EnemyReachDeadArea:
        // The first of the two decides: a clear suppresses a later loss, as in the game.
        if (!_won && _level > 0) {
            _won = eventType == GameEventType::LastPhaseEnded;
            _seconds = static_cast<float>(_world.GetTime().gameTime - _startedAt);
        }
        break;
    default:
        break;
    }
}

void LevelLines::OnTriggerEvent(SystemEventType eventType) {
    if (eventType == SystemEventType::BeforeMainSceneReload) {
        Flush();
    }
}

void LevelLines::Flush() {
    // A set `_won` also means "not printed yet". It is cleared below, so a second Flush, such as
    // the destructor's, prints nothing.
    if (!_won) {
        return;
    }
    LevelOutcome outcome;
    outcome.level = _level;
    // Only the previous outcome is compared: levels 3, 3, 4 get attempts 1, 2, 1.
    const bool again = !_outcomes.empty() && _outcomes.back().level == _level;
    outcome.attempt = again ? _outcomes.back().attempt + 1 : 1;
    outcome.won = *_won;
    outcome.rate = _rate;
    outcome.seconds = _seconds;
    if (SaveDataManager* save = SaveDataManager::Instance()) {
        outcome.coins = save->Data().StoredCoin;
    }
    _won.reset();
    _outcomes.push_back(outcome);
    const std::string line = fmt::format(
        "level={} outcome={} rate={:.1f} seconds={:.1f} coins={} attempt={}\n", outcome.level,
        outcome.won ? "won" : "lost", outcome.rate, outcome.seconds, outcome.coins, outcome.attempt);
    _printed += line;
    if (_out != nullptr) {
        std::fputs(line.c_str(), _out);
        std::fflush(_out);
    }
}

} // namespace crowdrig

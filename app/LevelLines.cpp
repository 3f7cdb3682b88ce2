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
    if (!_won) {
        return;
    }
    _attempt = _level == _lastPrintedLevel ? _attempt + 1 : 1;
    _lastPrintedLevel = _level;
    int coins = 0;
    if (SaveDataManager* save = SaveDataManager::Instance()) {
        coins = save->Data().StoredCoin;
    }
    const std::string line =
        fmt::format("level={} outcome={} rate={:.1f} seconds={:.1f} coins={} attempt={}\n", _level,
                    *_won ? "won" : "lost", _rate, _seconds, coins, _attempt);
    _won.reset();
    _printed += line;
    if (_out != nullptr) {
        std::fputs(line.c_str(), _out);
        std::fflush(_out);
    }
}

} // namespace crowdrig

#pragma once
#include "app/LevelOutcome.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/core/SystemEventType.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace crowdrig {

class World;

/// Prints a line per played level, whoever plays it (a person in a window, a replay, the player
/// program), so that a recorded play and its replay can be compared line by line:
/// `level=<n> outcome=<won|lost> rate=<r> seconds=<s> coins=<c> attempt=<k>`. A level's line comes
/// when the next load begins (the coins are paid by then) or when the run ends.
class LevelLines final : public IEventSubscribable<GameEventType>,
                         public IEventSubscribable<SystemEventType> {
public:
    LevelLines(World& world, std::FILE* out);
    ~LevelLines() override;
    LevelLines(const LevelLines&) = delete;
    LevelLines& operator=(const LevelLines&) = delete;

    /// Prints the level that ended and was not printed yet; the destructor calls it too.
    void Flush();
    /// Every line printed so far, for tests.
    const std::string& Printed() const { return _printed; }
    /// The levels printed so far, in order.
    const std::vector<LevelOutcome>& Outcomes() const { return _outcomes; }

    void OnTriggerEvent(GameEventType eventType) override;
    void OnTriggerEvent(SystemEventType eventType) override;

private:
    World& _world;
    std::FILE* _out;
    int _level = 0;
    double _startedAt = 0;
    float _rate = 0;
    std::optional<bool> _won;
    float _seconds = 0;
    std::string _printed;
    std::vector<LevelOutcome> _outcomes;
};

} // namespace crowdrig

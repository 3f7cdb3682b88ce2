/*
 * Subscribes to InGameEvents for its own lifetime and appends what it hears, so a test can count
 * events after the fact.
 */
#pragma once
#include "game/core/InGameEvents.h"

#include <vector>

namespace crowdrig::test {

/// The game events raised while it lives, in order.
class GameEventLog final : public IEventSubscribable<GameEventType> {
public:
    GameEventLog() { InGameEvents::Subscribe(this); }
    ~GameEventLog() override { InGameEvents::Dispose(this); }
    // A copy would carry the history without being subscribed itself, yet its destructor would
    // still call Dispose.
    GameEventLog(const GameEventLog&) = delete;
    GameEventLog& operator=(const GameEventLog&) = delete;

    void OnTriggerEvent(GameEventType type) override { events.push_back(type); }
    int Count(GameEventType type) const {
        int n = 0;
        for (GameEventType e : events) {
            n += e == type ? 1 : 0;
        }
        return n;
    }

    std::vector<GameEventType> events;
};

} // namespace crowdrig::test

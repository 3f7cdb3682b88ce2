#pragma once
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace crowdrig {

class World;

/// What testers ask for on the command line, done once the first level's build half is up: the
/// debug button unlocked as if the version text had been held, the skin shop opened (no flow of
/// the game opens it).
class TesterShortcuts final : public IEventSubscribable<GameEventType> {
public:
    TesterShortcuts(World& world, bool unlockDebug, bool openSkinShop);
    ~TesterShortcuts() override;
    TesterShortcuts(const TesterShortcuts&) = delete;
    TesterShortcuts& operator=(const TesterShortcuts&) = delete;

    void OnTriggerEvent(GameEventType eventType) override;

private:
    World& _world;
    bool _unlockDebug;
    bool _openSkinShop;
    bool _done = false;
};

} // namespace crowdrig

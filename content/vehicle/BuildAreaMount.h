#pragma once
#include "engine/core/Component.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace crowdrig {

/// Places the build area once the level's player exists: under the player's vehicle node, so
/// the placed parts travel with it; at its own place when the level has no player.
class BuildAreaMount final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// How long after StageLoaded a missing player means there is none.
    static constexpr float NO_PLAYER_WAIT = 0.1f;

    bool IsMounted() const { return _mounted; }

    void OnTriggerEvent(GameEventType eventType) override;
    void OnCreate() override;
    void OnRemove() override;

private:
    void Mount();

    bool _mounted = false;
};

} // namespace crowdrig

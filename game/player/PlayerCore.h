#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

#include <functional>
#include <vector>

namespace crowdrig {

class CharacterEffectRenderer;
class PlayerMovement;
class Transform;

/// The root of the player character. It takes no decision about phases: it answers the stage's
/// events by enabling and disabling steering and by travelling to the next phase's start.
class PlayerCore final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// The route from the end of the finished battle area to the start of the current one, in
    /// world positions. By default the stage's (the object tagged "Stage", looked up when the
    /// character is created); a test or a stage-less scene can give its own.
    using RouteSource = std::function<std::vector<Vec3>()>;

    void SetRouteSource(RouteSource source) { _stage = std::move(source); }
    PlayerMovement* Movement() const;
    CharacterEffectRenderer* EffectRenderer() const;
    /// The vehicle child that steering slides, or null.
    Transform* PlayerVehicle() const;

    /// Stops steering and travels the stage's route; raises PlayerReachPhaseStartPos on arrival.
    void MoveToNextPhaseStartPos();

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    Handle<PlayerMovement> _movement;
    Handle<CharacterEffectRenderer> _effectRenderer;
    RouteSource _stage;
};

} // namespace crowdrig

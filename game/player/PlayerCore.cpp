/*
 * Connects in-game events to the character's movement. PhaseStarted turns steering on; PhaseEnded
 * turns it off and starts the route travel, whose end raises PlayerReachPhaseStartPos. Arrival
 * does not restore steering, which waits for the next PhaseStarted.
 */
#include "game/player/PlayerCore.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/core/TagName.h"
#include "game/level/Stage.h"
#include "game/player/CharacterEffectRenderer.h"
#include "game/player/PlayerMovement.h"

namespace crowdrig {

PlayerMovement* PlayerCore::Movement() const {
    return _movement.Get();
}

CharacterEffectRenderer* PlayerCore::EffectRenderer() const {
    return _effectRenderer.Get();
}

Transform* PlayerCore::PlayerVehicle() const {
    PlayerMovement* movement = _movement.Get();
    return movement != nullptr ? movement->PlayerVehicle() : nullptr;
}

void PlayerCore::OnCreate() {
    InGameEvents::Subscribe(this);
    _movement = Owner().GetComponent<PlayerMovement>();
    _effectRenderer = Owner().GetComponent<CharacterEffectRenderer>();
    // A source set before creation wins over the stage's; one set later replaces it.
    if (_stage) {
        return;
    }
    SceneObject* stageObject = GetWorld().FindWithTag(TagName::STAGE);
    if (Stage* stage = stageObject != nullptr ? stageObject->GetComponent<Stage>() : nullptr) {
        // The source holds a handle and asks for the route at each call, so the route fits the
        // phase current at that moment. A stage that has gone gives an empty route.
        _stage = [handle = Handle<Stage>(stage)] {
            const Stage* found = handle.Get();
            return found != nullptr ? found->GetRouteForCurrentPhase() : std::vector<Vec3>();
        };
    }
}

void PlayerCore::OnStart() {
    // PlayerAnimation subscribes in its own OnCreate, so raising this from OnCreate here could
    // come before it listens.
    InGameEvents::Trigger(GameEventType::CharSkinLoaded);
}

void PlayerCore::OnRemove() {
    InGameEvents::Dispose(this);
}

void PlayerCore::OnTriggerEvent(GameEventType eventType) {
    PlayerMovement* movement = _movement.Get();
    switch (eventType) {
    case GameEventType::SkinChanged:
        // Answering with CharSkinLoaded makes PlayerAnimation look up its animator again.
        InGameEvents::Trigger(GameEventType::CharSkinLoaded);
        break;
    case GameEventType::PhaseStarted:
        if (movement != nullptr) {
            movement->SetEnableMovement(true);
        }
        break;
    case GameEventType::PhaseEnded:
        MoveToNextPhaseStartPos();
        break;
    case GameEventType::LastPhaseEnded:
    case GameEventType::EnemyReachDeadArea:
        if (movement != nullptr) {
            movement->SetEnableMovement(false);
        }
        break;
    default:
        break;
    }
}

void PlayerCore::MoveToNextPhaseStartPos() {
    PlayerMovement* movement = _movement.Get();
    if (movement == nullptr) {
        return;
    }
    // Steering goes off before the route check, so it is off even when there is nothing to travel.
    // It also leaves the vehicle free for the re-centring tween.
    movement->SetEnableMovement(false);
    if (!_stage) {
        Logger::Error("PlayerCore: no stage route to travel");
        return;
    }
    movement->MoveWithPath(_stage(), [] { InGameEvents::Trigger(GameEventType::PlayerReachPhaseStartPos); });
}

} // namespace crowdrig

/*
 * Creates the player character when StageLoaded arrives and raises PlayerSpawned on the next
 * frame. Calling Spawn directly raises no event.
 */
#include "game/player/PlayerSpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/InGameEvents.h"
#include "game/settings/GameSetting.h"

namespace crowdrig {

void PlayerSpawner::OnCreate() {
    InGameEvents::Subscribe(this);
}

void PlayerSpawner::OnRemove() {
    InGameEvents::Dispose(this);
}

void PlayerSpawner::OnTriggerEvent(GameEventType eventType) {
    if (eventType != GameEventType::StageLoaded) {
        return;
    }
    Spawn();
    ExecNextFrame([] { InGameEvents::Trigger(GameEventType::PlayerSpawned); });
}

SceneObject& PlayerSpawner::Spawn() {
    const TemplateId id = GameSetting::General().IsCreative ? _charTemplateFB : _charTemplate;
    Transform& spawnPoint = GetTransform();
    SceneObject& character =
        GetWorld().Instantiate(id, spawnPoint.Position(), QUAT_IDENTITY, Owner().Parent());
    // The character is created unrotated and turned here, so only the spawn point's forward
    // direction is passed to it.
    character.GetTransform().SetRotation(LookRotation(spawnPoint.Forward()));
    // A second Spawn replaces this handle but does not remove the earlier character.
    _spawned = &character;
    return character;
}

} // namespace crowdrig

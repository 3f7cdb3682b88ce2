#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TemplateRegistry.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace crowdrig {

class SceneObject;

/// Sits on the spawn point. When the stage has loaded it creates the player character from its
/// template (the creative one in the creative build) and tells the others a frame later, so the
/// character's own creation hooks have run by then.
class PlayerSpawner final : public Component, public IEventSubscribable<GameEventType> {
public:
    void SetCharTemplate(TemplateId id) { _charTemplate = id; }
    void SetCharTemplateFB(TemplateId id) { _charTemplateFB = id; }

    /// At the spawner's world position with its forward, under the spawner's parent.
    SceneObject& Spawn();
    /// The character made by the last Spawn, or null.
    SceneObject* Spawned() const { return _spawned.Get(); }

    void OnCreate() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    TemplateId _charTemplate;
    TemplateId _charTemplateFB;
    Handle<SceneObject> _spawned;
};

} // namespace crowdrig

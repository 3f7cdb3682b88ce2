#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

#include <vector>

namespace crowdrig {

/// The marker at the end of a stage: where the first man stands, and confetti that goes up
/// over it when the level is won.
class GoalArea final : public Component, public IEventSubscribable<GameEventType> {
public:
    void SetConfettiEffects(std::vector<Handle<ParticleSystem>> effects) {
        _confettiEffects = std::move(effects);
    }
    const std::vector<Handle<ParticleSystem>>& ConfettiEffects() const { return _confettiEffects; }
    void SetFirstManPos(SceneObject* node) { _firstManPos = node; }
    Transform* FirstManPos() const;

    void OnCreate() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    std::vector<Handle<ParticleSystem>> _confettiEffects;
    Handle<SceneObject> _firstManPos;
};

} // namespace crowdrig

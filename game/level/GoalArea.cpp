#include "game/level/GoalArea.h"

#include "engine/core/SceneObject.h"
#include "game/core/InGameEvents.h"

namespace crowdrig {

Transform* GoalArea::FirstManPos() const {
    SceneObject* node = _firstManPos.Get();
    return node != nullptr ? &node->GetTransform() : nullptr;
}

void GoalArea::OnCreate() {
    InGameEvents::Subscribe(this);
}

void GoalArea::OnRemove() {
    InGameEvents::Dispose(this);
}

void GoalArea::OnTriggerEvent(GameEventType eventType) {
    // The win is the end of the last phase: the confetti goes up in that very frame.
    if (eventType != GameEventType::LastPhaseEnded) {
        return;
    }
    for (const Handle<ParticleSystem>& confetti : _confettiEffects) {
        if (ParticleSystem* effect = confetti.Get()) {
            effect->Play();
        }
    }
}

} // namespace crowdrig

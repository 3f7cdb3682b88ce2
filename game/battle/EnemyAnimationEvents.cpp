/*
 * Relays the attack clip's event from a model variant to the EnemyCore above it, which then opens
 * its strike window.
 */
#include "game/battle/EnemyAnimationEvents.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "game/battle/EnemyCore.h"

namespace crowdrig {

void EnemyAnimationEvents::OnCreate() {
    _enemyCore = Owner().GetComponentInParent<EnemyCore>();
    if (auto* animator = Owner().GetComponent<AnimationController>()) {
        // The callback holds a handle instead of this, so an event arriving after removal finds
        // null.
        Handle<EnemyAnimationEvents> self = this;
        animator->BindEvent(ATTACK_EVENT, [self] {
            if (EnemyAnimationEvents* events = self.Get()) {
                events->OnAttack();
            }
        });
    }
}

void EnemyAnimationEvents::OnAttack() {
    if (EnemyCore* core = _enemyCore.Get()) {
        core->OnAttack();
    }
}

} // namespace crowdrig

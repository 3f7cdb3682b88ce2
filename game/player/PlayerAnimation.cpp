/*
 * Turns animation requests into bools on the model's animator. The animator is unknown until
 * CharSkinLoaded arrives, and until then requests are dropped without being remembered. OnFrame
 * asks for Idle every frame, which also clears Victory.
 */
#include "game/player/PlayerAnimation.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "game/core/InGameEvents.h"
#include "game/player/PlayerCore.h"

namespace crowdrig {

AnimationController* PlayerAnimation::Animator() const {
    return _animator.Get();
}

void PlayerAnimation::OnCreate() {
    InGameEvents::Subscribe(this);
    _charCore = Owner().GetComponent<PlayerCore>();
}

void PlayerAnimation::OnRemove() {
    InGameEvents::Dispose(this);
}

void PlayerAnimation::OnTriggerEvent(GameEventType eventType) {
    if (eventType == GameEventType::CharSkinLoaded) {
        _animator = Owner().GetComponentInChildren<AnimationController>();
    }
}

void PlayerAnimation::OnFrame() {
    SetAnimation(CharAnimation::Idle);
}

void PlayerAnimation::SetAnimation(CharAnimation animation) {
    if (AnimationController* animator = _animator.Get()) {
        // Both bools are written on each call, so one request undoes the other: Victory sets Idle
        // false and Victory true.
        animator->SetBool("Idle", animation == CharAnimation::Idle);
        animator->SetBool("Victory", animation == CharAnimation::Victory);
    }
}

void PlayerAnimation::SetAnimation(CharArmsAnimation) {}

void PlayerAnimation::SetAnimation(CharUpperBodyAnimation animation) {
    if (AnimationController* animator = _animator.Get()) {
        // None has no bool of its own; it simply clears chopping.
        animator->SetBool("UpperBodyChopping", animation == CharUpperBodyAnimation::UpperBodyChopping);
    }
}

} // namespace crowdrig

/*
 * Turns a requested pose into animator inputs. OnStart finds the controller, and until then
 * SetAnimation does nothing. Lasting poses are held as bools, while the two brief ones go out as a
 * one-frame trigger or a direct state play.
 */
#include "game/battle/EnemyAnimation.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "game/core/AnimatorExtension.h"

namespace crowdrig {

namespace {

constexpr AnimId IDLE = AnimHash("Idle");
constexpr AnimId RUNNING = AnimHash("Running");
constexpr AnimId VICTORY = AnimHash("Victory");
constexpr AnimId KNOCKBACK = AnimHash("Knockback");
constexpr AnimId ATTACK = AnimHash("Attack");

} // namespace

void EnemyAnimation::OnStart() {
    _animator = Owner().GetComponentInChildren<AnimationController>();
}

void EnemyAnimation::SetAnimation(CharAnimation animation) {
    AnimationController* animator = _animator.Get();
    if (animator == nullptr) {
        return;
    }
    // At most one bool ends up true. Attack and Knockback match none, so asking for either also
    // clears Running.
    animator->SetBool(IDLE, animation == CharAnimation::Idle);
    animator->SetBool(RUNNING, animation == CharAnimation::Running);
    animator->SetBool(VICTORY, animation == CharAnimation::Victory);
    if (animation == CharAnimation::Knockback) {
        AnimatorExtension::SetTriggerOneFrame(*animator, *this, KNOCKBACK);
    } else if (animation == CharAnimation::Attack) {
        animator->Play(ATTACK);
    }
}

} // namespace crowdrig

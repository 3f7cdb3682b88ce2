/*
 * Raises an animation trigger for a single frame, so that one no transition has used by then does
 * not stay set and fire later.
 */
#include "game/core/AnimatorExtension.h"

#include "engine/anim/AnimationController.h"

namespace crowdrig {

void AnimatorExtension::SetTriggerOneFrame(AnimationController& animator, Component& component, AnimId id) {
    animator.SetTrigger(id);
    const Handle<AnimationController> held(animator);
    component.ExecNextFrame([held, id] {
        if (AnimationController* controller = held.Get()) {
            controller->ResetTrigger(id);
        }
    });
}

} // namespace crowdrig

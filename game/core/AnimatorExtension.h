#pragma once
#include "engine/anim/AnimHash.h"

#include <string_view>

namespace crowdrig {

class AnimationController;
class Component;

class AnimatorExtension final {
public:
    /// Sets the trigger now and resets it one frame later, in a routine owned by `component`
    /// (so it is dropped with it), provided the controller still exists then.
    static void SetTriggerOneFrame(AnimationController& animator, Component& component, AnimId id);
    static void SetTriggerOneFrame(AnimationController& animator, Component& component,
                                   std::string_view name) {
        SetTriggerOneFrame(animator, component, AnimHash(name));
    }
};

} // namespace crowdrig

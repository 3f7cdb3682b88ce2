#pragma once
#include "engine/anim/AnimHash.h"

#include <vector>

namespace crowdrig {

enum class ConditionMode { IsTrue = 0, IsFalse = 1, Equals = 2, NotEqual = 3, Greater = 4, Less = 5 };

/// A test on one parameter. Triggers use IsTrue and are consumed when their transition is taken.
struct AnimatorCondition {
    AnimId parameter;
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0;
};

/// A move from one state (or from any state) to another when all conditions hold.
struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;

    int from = ANY_STATE; // state index in the layer
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float fadeSeconds = 0.1f;
    /// Normalized time of the source state from which the transition may fire; negative: any
    /// time. A transition with no conditions needs one, so a one-shot returns when it ends.
    float exitTime = -1;
    /// An any-state transition normally skips the state it would enter.
    bool canTransitionToSelf = false;
};

} // namespace crowdrig

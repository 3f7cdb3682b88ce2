#pragma once

namespace crowdrig {

class AnimationController;

/// Code that runs when a controller enters the state it is attached to. Behaviours belong to the
/// shared graph, so they keep no per-controller state.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(AnimationController& controller, int layer) const = 0;
};

} // namespace crowdrig

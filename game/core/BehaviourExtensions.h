#pragma once
#include "engine/core/Component.h"

#include <utility>

namespace crowdrig {

/// The game's names for the component's timed routines. The routine belongs to `component`:
/// if its object is deactivated or removed before the wait ends, the action never runs.
class BehaviourExtensions final {
public:
    /// Waits `delay` seconds of game time, then runs `action`; 0 means the next frame.
    template <class F> static RoutineId ExecWithDelay(Component& component, float delay, F action) {
        return component.ExecWithDelay(delay, std::move(action));
    }
    /// Runs `action` in the next frame, never inside this call.
    template <class F> static RoutineId ExecNextFrame(Component& component, F action) {
        return component.ExecNextFrame(std::move(action));
    }
};

} // namespace crowdrig

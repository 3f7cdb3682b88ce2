/*
 * Runs the wrapped source first, then hands the recorder the step and that frame's events, logging
 * a recorder failure once, not every frame.
 */
#include "engine/input/RecordingPointerSource.h"

#include "engine/core/World.h"
#include "engine/input/PointerState.h"

namespace crowdrig {

void RecordingPointerSource::Sample(World& world, PointerState& state) {
    _inner->Sample(world, state);
    _recorder->Frame(world.GetTime().deltaTime, state.FrameEvents());
    if (!_recorder->Ok() && !_failureSaid) {
        world.GetLog().Error(_recorder->Error());
        _failureSaid = true;
    }
}

} // namespace crowdrig

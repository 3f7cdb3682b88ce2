/*
 * Applies one recorded frame per Sample and moves on, so NextStep must be read before that frame's
 * Sample.
 */
#include "engine/input/ReplayPointerSource.h"

#include "engine/input/PointerState.h"

namespace crowdrig {

void ReplayPointerSource::Sample(World&, PointerState& state) {
    if (_next >= _recording.frames.size()) {
        return;
    }
    for (const PointerEvent& event : _recording.frames[_next].events) {
        state.Apply(event);
    }
    ++_next;
}

} // namespace crowdrig

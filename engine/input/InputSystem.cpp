/*
 * Clears the one-frame pointer state, even without a source, then lets the source write.
 */
#include "engine/input/InputSystem.h"

namespace crowdrig {

void InputSystem::SampleInput(World& world) {
    _state.BeginFrame();
    if (_source != nullptr) {
        _source->Sample(world, _state);
    }
}

} // namespace crowdrig

#pragma once

namespace crowdrig {

class PointerState;
class World;

/// Where the pointer comes from: the platform's events or a script.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    /// Called once per frame after PointerState::BeginFrame: write this frame's events.
    virtual void Sample(World& world, PointerState& state) = 0;
};

} // namespace crowdrig

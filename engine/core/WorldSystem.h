#pragma once

namespace crowdrig {

class World;

/// An engine module plugged into the frame loop (input, physics, tweens, cameras, rendering).
/// Each call happens at its fixed place in World::Tick.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Frame step 1: platform events and input sampling.
    virtual void SampleInput(World& world) {}
    /// Frame step 3, once per fixed step after the components' physics hooks: step the world,
    /// then deliver its events.
    virtual void StepPhysics(World& world, float fixedDeltaTime) {}
    /// Frame step 6.
    virtual void UpdateTweens(World& world, float deltaTime) {}
    /// Frame step 8: camera blend, then drawing.
    virtual void Present(World& world) {}
};

} // namespace crowdrig

#pragma once
#include "engine/core/FrameStep.h"

namespace crowdrig {

class World;

/// An engine module a world owns. Frame systems (input, UI, physics, tweens, animation, cameras,
/// rendering) also hold one FrameStep each, and World::Tick calls the step of each by name at its
/// place; the others (platform services, content libraries) are only found with GetSystem.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Before anything else in the frame, the tweens' clock.
    virtual void BeginFrame(World& world) {}
    /// The input step (platform events and the pointer), then the UI step (the pointer reaches
    /// the controls).
    virtual void SampleInput(World& world) {}
    /// Once per fixed step, after the components' physics hooks: step the world, then deliver its
    /// events.
    virtual void StepPhysics(World& world, float fixedDeltaTime) {}
    virtual void UpdateTweens(World& world, float deltaTime) {}
    /// After the late-frame hooks.
    virtual void Animate(World& world, float deltaTime) {}
    virtual void UpdateCameras(World& world, float deltaTime) {}
    /// The drawing step: the UI lays out, then the renderer draws.
    virtual void Present(World& world) {}
    /// After drawing: the sound of the frame's game time is mixed.
    virtual void MixAudio(World& world, float deltaTime) {}
    /// The application lost focus or went to the background (true), or came back (false).
    virtual void ApplicationPaused(World& world, bool paused) {}
};

} // namespace crowdrig

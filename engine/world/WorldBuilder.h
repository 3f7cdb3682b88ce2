#pragma once
#include "engine/render/RenderSystem.h"

#include <memory>

namespace crowdrig {

class World;
class CameraSystem;
class InputSystem;
class PhysicsWorld;
class PointerSource;
class RenderBackend;
class TweenSystem;
class UiSystem;

/// Puts the engine's frame systems into a world. Each system holds one named step of World::Tick,
/// so the game, the tests and the benchmarks, which all build their worlds through this, run the
/// same frame whichever systems they take and in whatever order they ask for them. Asking again
/// for a system the world has returns that one.
class WorldBuilder final {
public:
    explicit WorldBuilder(World& world) : _world(world) {}

    /// The pointer and platform events from `source`; a world takes one input.
    InputSystem& Input(std::unique_ptr<PointerSource> source);
    /// Canvases and controls, drawn over the renderer's picture.
    UiSystem& Ui();
    PhysicsWorld& Physics();
    TweenSystem& Tweens();
    CameraSystem& Cameras();
    /// Drawing into `backend`; a world takes one renderer.
    RenderSystem& Render(std::unique_ptr<RenderBackend> backend, RenderSystemOptions options = {});

private:
    World& _world;
};

} // namespace crowdrig

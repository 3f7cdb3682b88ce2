/*
 * Gets or adds the engine systems of one world, and joins the UI to the renderer whichever of the
 * two is asked for first. Ui and Render each look for the other system once their own is in place,
 * so the later call makes the connection. Input and Render take ownership of what they are given
 * and assert that the world has no such system yet.
 */
#include "engine/world/WorldBuilder.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

#include <cassert>

namespace crowdrig {
namespace {

template <class T, class... Args> T& Existing(World& world, Args&&... args) {
    // The arguments count only when a system is added; one that exists is returned as it is.
    if (T* system = world.GetSystem<T>()) {
        return *system;
    }
    return world.AddSystem<T>(std::forward<Args>(args)...);
}

} // namespace

InputSystem& WorldBuilder::Input(std::unique_ptr<PointerSource> source) {
    assert(_world.GetSystem<InputSystem>() == nullptr && "a world takes one input");
    return _world.AddSystem<InputSystem>(std::move(source));
}

UiSystem& WorldBuilder::Ui() {
    UiSystem& ui = Existing<UiSystem>(_world, _world);
    if (RenderSystem* render = _world.GetSystem<RenderSystem>()) {
        render->AddOverlay(ui);
    }
    return ui;
}

PhysicsWorld& WorldBuilder::Physics() {
    return Existing<PhysicsWorld>(_world);
}

TweenSystem& WorldBuilder::Tweens() {
    return Existing<TweenSystem>(_world);
}

CameraSystem& WorldBuilder::Cameras() {
    return Existing<CameraSystem>(_world);
}

RenderSystem& WorldBuilder::Render(std::unique_ptr<RenderBackend> backend, RenderSystemOptions options) {
    assert(_world.GetSystem<RenderSystem>() == nullptr && "a world takes one renderer");
    RenderSystem& render = _world.AddSystem<RenderSystem>(std::move(backend), std::move(options));
    if (UiSystem* ui = _world.GetSystem<UiSystem>()) {
        render.AddOverlay(*ui);
    }
    return render;
}

} // namespace crowdrig

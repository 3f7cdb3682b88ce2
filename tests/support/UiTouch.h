#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace crowdrig::test {

/// The centre of a UI element on screen.
inline Vec2 ScreenCentre(const SceneObject& element) {
    const Rect2D r = element.GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

/// A press and a release at one point, a frame each, handed straight to the UI.
inline void TapUi(World& world, UiSystem& ui, Vec2 at) {
    ui.SetPointer({at, true, true, false});
    world.Tick();
    ui.SetPointer({at, false, false, true});
    world.Tick();
}

/// A 200 × 200 image that catches touches, in the bottom-left corner of a canvas of its own.
inline SceneObject& AddCornerButton(World& world) {
    SceneObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    SceneObject& button = world.CreateObject("button", &canvas);
    button.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {0, 0}, {200, 200});
    button.AddComponent<Image>();
    return button;
}

} // namespace crowdrig::test

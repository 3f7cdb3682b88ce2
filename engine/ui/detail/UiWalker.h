#pragma once
#include "engine/core/SceneObject.h"
#include "engine/render/Rect2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace crowdrig::detail {

/// What the fade groups and masks above an element make of it.
struct UiNodeState {
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
    bool clipped = false;
    Rect2D clip;
};

/// The first enabled T on an object, found through the world's stores rather than by casting.
template <class T> T* EnabledOn(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (T* found = object.GetWorld().Stored<T>(*c); found != nullptr && c->IsAlive()) {
            return found;
        }
    }
    return nullptr;
}

inline void ApplyFadeGroup(const SceneObject& object, UiNodeState& state) {
    if (const FadeGroup* group = EnabledOn<FadeGroup>(object)) {
        state.alpha *= group->Alpha();
        state.interactable = state.interactable && group->Interactable();
        state.blocksInput = state.blocksInput && group->BlocksInput();
    }
}

inline Rect2D Intersect(const Rect2D& a, const Rect2D& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// Visits a canvas's objects in draw order (parent first, children in order), skipping
/// inactive objects and canvases nested inside, which draw on their own. The visitor has
/// Visit(SceneObject&, const UiNodeState&), PushClip(const Rect2D&) and PopClip().
template <class Visitor>
void WalkObject(SceneObject& object, const Canvas& canvas, UiNodeState state, Visitor& visitor) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    if (&object != &canvas.Owner() && object.GetComponent<Canvas>() != nullptr) {
        return;
    }
    ApplyFadeGroup(object, state);
    visitor.Visit(object, state);
    const bool clips = EnabledOn<RectMask>(object) != nullptr;
    const RectTransform* rect = clips ? object.GetComponent<RectTransform>() : nullptr;
    if (rect != nullptr) {
        const Rect2D box = rect->ScreenRect();
        state.clip = state.clipped ? Intersect(state.clip, box) : box;
        state.clipped = true;
        visitor.PushClip(state.clip);
    }
    for (SceneObject* child : object.Children()) {
        WalkObject(*child, canvas, state, visitor);
    }
    if (rect != nullptr) {
        visitor.PopClip();
    }
}

template <class Visitor> void WalkCanvas(const Canvas& canvas, Visitor& visitor) {
    UiNodeState state;
    for (const SceneObject* p = canvas.Owner().Parent(); p != nullptr; p = p->Parent()) {
        ApplyFadeGroup(*p, state);
    }
    WalkObject(canvas.Owner(), canvas, state, visitor);
}

} // namespace crowdrig::detail

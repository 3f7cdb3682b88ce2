/*
 * Finds scene objects by name and works out where a tap would press a button. The three lookups
 * build on each other, each adding a condition: active, then interactable, then reachable by a tap
 * at its centre. Nothing is cached, so each call walks the tree as it stands.
 */
#include "app/ScenePeek.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace crowdrig {

namespace {

// An inactive object hides its whole subtree from the search. A parent is tested before its
// children, so it wins when both have the name.
SceneObject* FindIn(SceneObject& object, std::string_view name) {
    if (!object.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return &object;
    }
    for (SceneObject* child : object.Children()) {
        if (SceneObject* found = FindIn(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// An object counts as within itself, so a hit on the button's own graphic passes as well as one on
// a child.
bool IsWithin(const SceneObject* object, const SceneObject& ancestor) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

SceneObject* ScenePeek::FindActive(const World& world, std::string_view name) {
    for (SceneObject* root : world.Roots()) {
        if (SceneObject* found = FindIn(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

Button* ScenePeek::FindButton(const World& world, std::string_view name) {
    SceneObject* object = FindActive(world, name);
    if (object == nullptr) {
        return nullptr;
    }
    // Only the first active object of that name is tried; a later namesake that does have a Button
    // is not looked for.
    Button* button = object->GetComponent<Button>();
    return button != nullptr && button->IsInteractable() ? button : nullptr;
}

std::optional<Vec2> ScenePeek::ButtonCentre(const World& world, std::string_view name) {
    Button* button = FindButton(world, name);
    const UiSystem* ui = world.GetSystem<UiSystem>();
    if (button == nullptr || ui == nullptr || button->Rect() == nullptr) {
        return std::nullopt;
    }
    const Rect2D rect = button->Rect()->ScreenRect();
    // A rectangle at (100, 40) of 200 by 60 gives (200, 70).
    const Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const Graphic* hit = ui->HitTest(centre);
    if (hit == nullptr || !IsWithin(&hit->Owner(), button->Owner())) {
        return std::nullopt;
    }
    return centre;
}

} // namespace crowdrig

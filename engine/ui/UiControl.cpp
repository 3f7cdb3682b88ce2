/*
 * Answers whether a control may react, from its own state and the fade groups above it, and looks
 * up its rectangle and UI system.
 */
#include "engine/ui/UiControl.h"

#include "engine/core/World.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace crowdrig {

bool UiControl::IsInteractable() const {
    if (!_interactable || !IsActiveAndEnabled()) {
        return false;
    }
    // Starts at the control's own object; a disabled group has no say.
    for (const SceneObject* o = &Owner(); o != nullptr; o = o->Parent()) {
        if (const FadeGroup* group = o->GetComponent<FadeGroup>();
            group != nullptr && group->IsEnabled() && !group->Interactable()) {
            return false;
        }
    }
    return true;
}

RectTransform* UiControl::Rect() const {
    return Owner().GetComponent<RectTransform>();
}

UiSystem* UiControl::System() const {
    return GetWorld().GetSystem<UiSystem>();
}

} // namespace crowdrig

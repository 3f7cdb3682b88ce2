/*
 * Shows or hides the button through its fade group, switching alpha, interaction and input
 * blocking together while the object stays active.
 */
#include "game/ui/SquaredButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"

namespace crowdrig {

void SquaredButton::SetVisible(bool isVisible) {
    if (FadeGroup* group = Owner().GetComponent<FadeGroup>()) {
        group->SetAlpha(isVisible ? 1.0f : 0.0f);
        group->SetInteractable(isVisible);
        group->SetBlocksInput(isVisible);
    }
}

} // namespace crowdrig

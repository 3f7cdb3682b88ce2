/*
 * Shows one randomly chosen child and hides the others on creation.
 */
#include "game/battle/EnemyFaceExpression.h"

#include "engine/core/World.h"

namespace crowdrig {

void EnemyFaceExpression::OnCreate() {
    SceneObject& faces = Owner();
    if (faces.ChildCount() == 0) {
        return;
    }
    // Range excludes its upper end, so the result is a valid child index.
    const int chosen = GetWorld().GetRandom().Range(0, static_cast<int>(faces.ChildCount()));
    for (size_t i = 0; i < faces.ChildCount(); ++i) {
        faces.Child(i).SetActive(static_cast<int>(i) == chosen);
    }
}

} // namespace crowdrig

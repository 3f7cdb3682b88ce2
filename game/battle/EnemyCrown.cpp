/*
 * Starts an endless, even turn of the crown when the component starts.
 */
#include "game/battle/EnemyCrown.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace crowdrig {

void EnemyCrown::OnStart() {
    StartRotation();
}

void EnemyCrown::StartRotation() {
    SceneObject* crown = _crown.Get();
    if (crown == nullptr) {
        return;
    }
    Transform& transform = crown->GetTransform();
    // Each loop ends 360 degrees past its start, the same orientation, so restarting shows no
    // jump. Linear easing keeps the speed constant across that seam.
    TweenSystem::Of(GetWorld())
        .RotateLocal(transform, transform.LocalEulerAngles() + Vec3(0, 360, 0), TURN_SECONDS,
                     RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

} // namespace crowdrig

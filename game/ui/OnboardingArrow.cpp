/*
 * Starts one endless yoyo tween on creation: the arrow rises 0.5 above its starting height in 0.7
 * s and eases back.
 */
#include "game/ui/OnboardingArrow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace crowdrig {

void OnboardingArrow::OnCreate() {
    Transform& t = GetTransform();
    TweenSystem::Of(GetWorld())
        .MoveY(t, t.Position().y + 0.5f, 0.7f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
}

} // namespace crowdrig

/*
 * Shifts the object sideways by a fresh random offset each frame, measured from the local position
 * captured at creation, so offsets never accumulate.
 */
#include "game/vehicle/MuzzleSpread.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace crowdrig {

void MuzzleSpread::OnCreate() {
    _restPosition = GetTransform().LocalPosition();
}

void MuzzleSpread::OnFrame() {
    const float offset = GetWorld().GetRandom().Range(-_halfWidth, _halfWidth);
    GetTransform().SetLocalPosition(_restPosition + Vec3(offset, 0, 0));
}

} // namespace crowdrig

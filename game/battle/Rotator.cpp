/*
 * Multiplies the local rotation by a small turn each frame, scaled by frame time: a speed of 90
 * makes a quarter turn per second at any frame rate.
 */
#include "game/battle/Rotator.h"

#include "engine/core/World.h"

namespace crowdrig {

void Rotator::OnFrame() {
    Transform& transform = GetTransform();
    const float degrees = speed * GetWorld().GetTime().deltaTime;
    transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(degrees * DEG_TO_RAD, VEC3_UP));
}

} // namespace crowdrig

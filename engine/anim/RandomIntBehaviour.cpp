/*
 * On state entry, draws a number from the world's random source and stores it in the controller
 * under a parameter id hashed once at construction.
 */
#include "engine/anim/RandomIntBehaviour.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/World.h"

namespace crowdrig {

// The id is hashed from the member because the argument has already been moved from; this needs
// _paramName declared before _paramId.
RandomIntBehaviour::RandomIntBehaviour(int animCount, std::string paramName)
    : _animCount(animCount), _paramName(std::move(paramName)), _paramId(AnimHash(_paramName)) {}

void RandomIntBehaviour::OnStateEnter(AnimationController& controller, int layer) const {
    const int value = _animCount > 0 ? controller.GetWorld().GetRandom().Range(0, _animCount) : 0;
    controller.SetInteger(_paramId, value);
}

} // namespace crowdrig

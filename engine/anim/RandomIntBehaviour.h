#pragma once
#include "engine/anim/AnimHash.h"
#include "engine/anim/StateBehaviour.h"

#include <string>

namespace crowdrig {

/// On entering its state, sets an int parameter to a random value in [0, count - 1] (0 when the
/// count is 0), drawn from the world's seeded random source, so variants differ run to run only
/// by seed.
class RandomIntBehaviour final : public StateBehaviour {
public:
    RandomIntBehaviour(int animCount, std::string paramName);
    void OnStateEnter(AnimationController& controller, int layer) const override;

private:
    int _animCount;
    std::string _paramName;
    AnimId _paramId;
};

} // namespace crowdrig

#pragma once
#include "content/characters/HumanoidProportions.h"
#include "engine/anim/AnimatorGraph.h"

#include <memory>

namespace crowdrig {

/// The controller graphs of the game's humanoids, by role.
class HumanoidGraphs final {
public:
    /// Bools "Idle", "Running", "Victory", trigger "Knockback", a state "Attack" that picks one
    /// of two blows through the int "AttackIndex" (set on entry by a RandomIntBehaviour).
    static std::shared_ptr<AnimatorGraph> Enemy(const HumanoidProportions& p);
    /// Bools "Idle", "Victory" and, on an upper-body layer, "UpperBodyChopping".
    static std::shared_ptr<AnimatorGraph> Player(const HumanoidProportions& p);
    /// A single running state: the sources that small crowd members share.
    static std::shared_ptr<AnimatorGraph> CrowdRunner(const HumanoidProportions& p);
};

} // namespace crowdrig

#pragma once
#include "content/characters/HumanoidProportions.h"
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string_view>

namespace crowdrig {

/// The humanoid's clips, keyed from smooth curves. The attack clips raise the event
/// ATTACK_EVENT at the blow.
class HumanoidClips final {
public:
    static constexpr std::string_view ATTACK_EVENT = "OnAttack";

    static std::shared_ptr<AnimationClip> Idle(const HumanoidProportions& p);
    static std::shared_ptr<AnimationClip> Run(const HumanoidProportions& p);
    /// Overhead smash with the right arm.
    static std::shared_ptr<AnimationClip> Attack(const HumanoidProportions& p);
    /// A straight punch: the second attack variant.
    static std::shared_ptr<AnimationClip> Punch(const HumanoidProportions& p);
    static std::shared_ptr<AnimationClip> Knockback(const HumanoidProportions& p);
    static std::shared_ptr<AnimationClip> Victory(const HumanoidProportions& p);
    /// Both arms chopping; keys the upper body only, to play over the legs' own state.
    static std::shared_ptr<AnimationClip> UpperBodyChop(const HumanoidProportions& p);
};

} // namespace crowdrig

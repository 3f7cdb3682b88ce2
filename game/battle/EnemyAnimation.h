#pragma once
#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>

namespace crowdrig {

/// Drives the enemy's animator from the few poses the game asks for.
class EnemyAnimation final : public Component {
public:
    enum class CharAnimation : int32_t { Idle = 0, Running = 1, Attack = 2, Knockback = 3, Victory = 4 };

    /// Sets the pose bools and, for Knockback and Attack, fires the trigger or plays the state.
    /// Nothing happens while no animator is known.
    void SetAnimation(CharAnimation animation);
    /// The animator of the active model variant, or null before the first frame.
    AnimationController* Animator() const { return _animator.Get(); }

    void OnStart() override;

private:
    Handle<AnimationController> _animator;
};

} // namespace crowdrig

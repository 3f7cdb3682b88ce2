#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace crowdrig {

class EnemyCore;

/// Sits on a model variant beside its animator and passes the attack clip's blow to the enemy.
class EnemyAnimationEvents final : public Component {
public:
    /// The clip event that marks the moment of the blow.
    static constexpr const char* ATTACK_EVENT = "OnAttack";

    /// Animation event: the blow lands now.
    void OnAttack();

    void OnCreate() override;

private:
    Handle<EnemyCore> _enemyCore;
};

} // namespace crowdrig

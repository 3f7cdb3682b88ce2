#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "game/settings/EnemyType.h"

namespace crowdrig {

/// Runs the enemy straight ahead along its forward direction; enemies never steer.
class EnemyMovement final : public Component {
public:
    /// Takes the speed of the type from the character settings.
    void SetEnemyType(EnemyType enemyType);

    bool EnableMovement = false;
    /// Whether the enemy moved at the last physics step.
    bool IsRunning = false;

    float MoveSpeed() const { return _moveSpeed; }

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    Handle<RigidBody> _rb;
    EnemyType _enemyType = EnemyType::Crowd;
    float _moveSpeed = 0;
};

} // namespace crowdrig

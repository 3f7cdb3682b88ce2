/*
 * Pushes the enemy's rigid body forward at its type's speed on each physics step while
 * EnableMovement is set.
 */
#include "game/battle/EnemyMovement.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/settings/GameSetting.h"

namespace crowdrig {

void EnemyMovement::OnCreate() {
    _rb = Owner().GetComponent<RigidBody>();
}

void EnemyMovement::SetEnemyType(EnemyType enemyType) {
    _enemyType = enemyType;
    const CharacterSetting& character = GameSetting::Character();
    _moveSpeed = enemyType == EnemyType::Boss ? character.BossEnemyMoveSpeed : character.CrowdEnemyMoveSpeed;
}

void EnemyMovement::OnPhysicsStep() {
    // Copied before the early return, so IsRunning also turns false when movement is switched off.
    IsRunning = EnableMovement;
    RigidBody* rb = _rb.Get();
    if (!EnableMovement || rb == nullptr) {
        return;
    }
    const float step = GetWorld().GetTime().fixedDeltaTime;
    // Scaling by the fixed step makes the speed per second: 3 at 0.02 s moves 0.06.
    rb->MovePosition(rb->Position() + GetTransform().Forward() * (_moveSpeed * step));
}

} // namespace crowdrig

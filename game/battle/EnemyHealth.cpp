/*
 * Holds an enemy's hit points. SetEnemyType must run first, since it draws the maximum that
 * Decrement clamps to and GetRatio divides by.
 */
#include "game/battle/EnemyHealth.h"

#include "engine/core/World.h"
#include "game/settings/GameSetting.h"

#include <algorithm>

namespace crowdrig {

void EnemyHealth::SetEnemyType(EnemyType enemyType) {
    _enemyType = enemyType;
    const CharacterSetting& character = GameSetting::Character();
    const bool boss = enemyType == EnemyType::Boss;
    const int low = boss ? character.BossEnemyHealthMin : character.CrowdEnemyHealthMin;
    const int high = boss ? character.BossEnemyHealthMax : character.CrowdEnemyHealthMax;
    // The + 1 makes the high end reachable, as Range excludes its upper bound.
    _maxHealth = GetWorld().GetRandom().Range(low, high + 1);
    CurrentHealth = _maxHealth;
}

void EnemyHealth::Decrement(int damage) {
    CurrentHealth = std::clamp(CurrentHealth - damage, 0, std::max(_maxHealth, 0));
}

float EnemyHealth::GetRatio() const {
    // The check avoids dividing by zero while no health is drawn.
    return _maxHealth > 0 ? static_cast<float>(CurrentHealth) / static_cast<float>(_maxHealth) : 0.0f;
}

} // namespace crowdrig

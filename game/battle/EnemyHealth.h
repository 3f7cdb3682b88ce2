#pragma once
#include "engine/core/Component.h"
#include "game/settings/EnemyType.h"

namespace crowdrig {

/// The enemy's health points, drawn per enemy from its type's range in the character settings.
class EnemyHealth final : public Component {
public:
    /// Draws the starting health uniformly from the type's range, both ends included; the
    /// maximum and the current health both take it.
    void SetEnemyType(EnemyType enemyType);
    /// Lowers the health by `damage`, kept within [0, maximum].
    void Decrement(int damage);
    /// Current over maximum health; 0 before a type is set.
    float GetRatio() const;

    int CurrentHealth = 0;
    int MaxHealth() const { return _maxHealth; }

private:
    EnemyType _enemyType = EnemyType::Crowd;
    int _maxHealth = 0;
};

} // namespace crowdrig

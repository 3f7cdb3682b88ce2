#pragma once
#include "engine/core/Component.h"
#include "game/crowd/CrowdPlayerType.h"

namespace crowdrig {

/// The health points of one crowd member; the maximum comes from the character settings by type.
class PlayerHealth final : public Component {
public:
    /// Stores the type and fills both the maximum and the current health from the settings.
    void SetPlayerType(CrowdPlayerType playerType);
    void ResetHealth() { _currentHealth = _maxHealth; }
    /// Lowers the health, kept within [0, max].
    void Decrement(int damage);

    CrowdPlayerType PlayerType() const { return _playerType; }
    int MaxHealth() const { return _maxHealth; }
    int CurrentHealth() const { return _currentHealth; }

private:
    CrowdPlayerType _playerType = CrowdPlayerType::Small;
    int _maxHealth = 0;
    int _currentHealth = 0;
};

} // namespace crowdrig

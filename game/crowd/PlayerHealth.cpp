/*
 * Keeps one crowd member's health: the type selects the maximum, and later changes stay between
 * zero and that maximum.
 */
#include "game/crowd/PlayerHealth.h"

#include "game/settings/GameSetting.h"

#include <algorithm>

namespace crowdrig {

void PlayerHealth::SetPlayerType(CrowdPlayerType playerType) {
    _playerType = playerType;
    const CharacterSetting& setting = GameSetting::Character();
    _maxHealth =
        playerType == CrowdPlayerType::Big ? setting.CrowdPlayerHealthBig : setting.CrowdPlayerHealthSmall;
    _currentHealth = _maxHealth;
}

void PlayerHealth::Decrement(int damage) {
    // At 3 health, a damage of 5 gives -2, clamped to 0; negative damage heals up to the maximum.
    _currentHealth = std::clamp(_currentHealth - damage, 0, _maxHealth);
}

} // namespace crowdrig

#pragma once
#include "game/settings/SettingsFolder.h"

namespace crowdrig {

/// Speeds and health of the controlled vehicle, the player's crowd and the enemies.
struct CharacterSetting {
    static constexpr const char* PATH = "CharacterSetting";
    static constexpr const char* CREATIVE_PATH = "CharacterSettingCreative";

    float HMoveSpeed = 0;
    float HMoveDisLimit = 0;
    float HMoveSmoothness = 0;
    int32_t CrowdPlayerHealthSmall = 0;
    int32_t CrowdPlayerHealthBig = 0;
    float CrowdPlayerMoveSpeed = 0;
    int32_t CrowdEnemyHealthMin = 0;
    int32_t CrowdEnemyHealthMax = 0;
    float CrowdEnemyMoveSpeed = 0;
    int32_t BossEnemyHealthMin = 0;
    int32_t BossEnemyHealthMax = 0;
    float BossEnemyMoveSpeed = 0;

    static std::optional<CharacterSetting> Load(const SettingsFolder& folder,
                                                std::vector<std::string>& problems);
    static std::optional<CharacterSetting> LoadCreative(const SettingsFolder& folder,
                                                        std::vector<std::string>& problems);
    void Read(DataReader& reader);
};

} // namespace crowdrig

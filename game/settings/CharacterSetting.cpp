#include "game/settings/CharacterSetting.h"

namespace crowdrig {

std::optional<CharacterSetting> CharacterSetting::Load(const SettingsFolder& folder,
                                                       std::vector<std::string>& problems) {
    return folder.Load<CharacterSetting>(PATH, problems);
}

std::optional<CharacterSetting> CharacterSetting::LoadCreative(const SettingsFolder& folder,
                                                               std::vector<std::string>& problems) {
    return folder.Load<CharacterSetting>(CREATIVE_PATH, problems);
}

void CharacterSetting::Read(SettingsReader& reader) {
    reader.Field("_hMoveSpeed", HMoveSpeed);
    reader.Field("_hMoveDisLimit", HMoveDisLimit);
    reader.Field("_hMoveSmoothness", HMoveSmoothness);
    reader.Field("_crowdPlayerHealthSmall", CrowdPlayerHealthSmall);
    reader.Field("_crowdPlayerHealthBig", CrowdPlayerHealthBig);
    reader.Field("_crowdPlayerMoveSpeed", CrowdPlayerMoveSpeed);
    reader.Field("_crowdEnemyHealthMin", CrowdEnemyHealthMin);
    reader.Field("_crowdEnemyHealthMax", CrowdEnemyHealthMax);
    reader.Field("_crowdEnemyMoveSpeed", CrowdEnemyMoveSpeed);
    reader.Field("_bossEnemyHealthMin", BossEnemyHealthMin);
    reader.Field("_bossEnemyHealthMax", BossEnemyHealthMax);
    reader.Field("_bossEnemyMoveSpeed", BossEnemyMoveSpeed);

    // A health range drawn from min to max must not be upside down, and nothing may start dead.
    if (CrowdEnemyHealthMin < 1 || CrowdEnemyHealthMax < CrowdEnemyHealthMin) {
        reader.Problem("_crowdEnemyHealthMax", "_crowdEnemyHealthMin >= 1 and a maximum not below it");
    }
    if (BossEnemyHealthMin < 1 || BossEnemyHealthMax < BossEnemyHealthMin) {
        reader.Problem("_bossEnemyHealthMax", "_bossEnemyHealthMin >= 1 and a maximum not below it");
    }
    if (CrowdPlayerHealthSmall < 1 || CrowdPlayerHealthBig < 1) {
        reader.Problem("_crowdPlayerHealthSmall", "crowd member health of at least 1, small and big");
    }
    if (HMoveDisLimit <= 0 || HMoveSmoothness <= 0) {
        reader.Problem("_hMoveDisLimit", "a positive sideways limit and smoothness");
    }
}

} // namespace crowdrig

#include "game/settings/CharacterSetting.h"

#include <fmt/format.h>

#include <utility>

namespace crowdrig {

namespace {

constexpr float MAX_SPEED = 1000;
constexpr int32_t MAX_HEALTH = 1000000;

} // namespace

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
    // Upper limits far above any tuning: a larger value is a slip that would send bodies
    // through walls or make a fight last for ever.
    for (const auto& [name, value] : {std::pair{"_hMoveSpeed", HMoveSpeed},
                                      {"_hMoveDisLimit", HMoveDisLimit},
                                      {"_hMoveSmoothness", HMoveSmoothness},
                                      {"_crowdPlayerMoveSpeed", CrowdPlayerMoveSpeed},
                                      {"_crowdEnemyMoveSpeed", CrowdEnemyMoveSpeed},
                                      {"_bossEnemyMoveSpeed", BossEnemyMoveSpeed}}) {
        if (!(value >= 0 && value <= MAX_SPEED)) {
            reader.Problem(name, fmt::format("a number from 0 to {}", MAX_SPEED));
        }
    }
    for (const auto& [name, value] : {std::pair{"_crowdPlayerHealthSmall", CrowdPlayerHealthSmall},
                                      {"_crowdPlayerHealthBig", CrowdPlayerHealthBig},
                                      {"_crowdEnemyHealthMax", CrowdEnemyHealthMax},
                                      {"_bossEnemyHealthMax", BossEnemyHealthMax}}) {
        if (value > MAX_HEALTH) {
            reader.Problem(name, fmt::format("a health of at most {}", MAX_HEALTH));
        }
    }
}

} // namespace crowdrig

#include "game/settings/CharacterSetting.h"

#include <fmt/format.h>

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

void CharacterSetting::Read(DataReader& reader) {
    // Upper limits far above any tuning: a larger value is a slip that would send bodies
    // through walls or make a fight last for ever. Nothing may start dead.
    const DataRange speed{0, MAX_SPEED};
    const DataRange positive{0, MAX_SPEED, true};
    const DataRange health{1, MAX_HEALTH};
    reader.Float("_hMoveSpeed", HMoveSpeed, speed);
    reader.Float("_hMoveDisLimit", HMoveDisLimit, positive);
    reader.Float("_hMoveSmoothness", HMoveSmoothness, positive);
    reader.Int("_crowdPlayerHealthSmall", CrowdPlayerHealthSmall, health);
    reader.Int("_crowdPlayerHealthBig", CrowdPlayerHealthBig, health);
    reader.Float("_crowdPlayerMoveSpeed", CrowdPlayerMoveSpeed, speed);
    reader.Int("_crowdEnemyHealthMin", CrowdEnemyHealthMin, DataRange{.min = 1});
    reader.Int("_crowdEnemyHealthMax", CrowdEnemyHealthMax, DataRange{.max = MAX_HEALTH});
    reader.Float("_crowdEnemyMoveSpeed", CrowdEnemyMoveSpeed, speed);
    reader.Int("_bossEnemyHealthMin", BossEnemyHealthMin, DataRange{.min = 1});
    reader.Int("_bossEnemyHealthMax", BossEnemyHealthMax, DataRange{.max = MAX_HEALTH});
    reader.Float("_bossEnemyMoveSpeed", BossEnemyMoveSpeed, speed);
    // A health range drawn from min to max must not be upside down.
    if (CrowdEnemyHealthMax < CrowdEnemyHealthMin) {
        reader.Problem("_crowdEnemyHealthMax", "below the minimum",
                       fmt::format("a health not below _crowdEnemyHealthMin ({})", CrowdEnemyHealthMin));
    }
    if (BossEnemyHealthMax < BossEnemyHealthMin) {
        reader.Problem("_bossEnemyHealthMax", "below the minimum",
                       fmt::format("a health not below _bossEnemyHealthMin ({})", BossEnemyHealthMin));
    }
}

} // namespace crowdrig

/*
 * Loads the build switches: Load passes PATH to the folder, which calls Read on a default struct
 * and returns it only when the file gave no problem.
 */
#include "game/settings/GeneralSetting.h"

namespace crowdrig {

std::optional<GeneralSetting> GeneralSetting::Load(const SettingsFolder& folder,
                                                   std::vector<std::string>& problems) {
    return folder.Load<GeneralSetting>(PATH, problems);
}

void GeneralSetting::Read(DataReader& reader) {
    reader.Bool("_isCreative", IsCreative);
    reader.Bool("_useFixedEnv", UseFixedEnv);
    reader.EnumIndex("_fixedEnv", FixedEnv, BIOME_COUNT);
    reader.Bool("_enabledLog", EnabledLog);
}

} // namespace crowdrig

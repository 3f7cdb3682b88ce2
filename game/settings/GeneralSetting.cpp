#include "game/settings/GeneralSetting.h"

namespace crowdrig {

std::optional<GeneralSetting> GeneralSetting::Load(const SettingsFolder& folder,
                                                   std::vector<std::string>& problems) {
    return folder.Load<GeneralSetting>(PATH, problems);
}

void GeneralSetting::Read(SettingsReader& reader) {
    reader.Field("_isCreative", IsCreative);
    reader.Field("_useFixedEnv", UseFixedEnv);
    reader.Enum("_fixedEnv", FixedEnv, BIOME_COUNT);
    reader.Field("_enabledLog", EnabledLog);
}

} // namespace crowdrig

/*
 * Loads the upgrade list through SettingsFolder, which calls Read, and finds entries in it by
 * type.
 */
#include "game/settings/IncrementalsSetting.h"

#include <cassert>

namespace crowdrig {

std::optional<IncrementalsSetting> IncrementalsSetting::Load(const SettingsFolder& folder,
                                                             std::vector<std::string>& problems) {
    return folder.Load<IncrementalsSetting>(PATH, problems);
}

void IncrementalsSetting::Read(DataReader& reader) {
    reader.Records("_info", Info, 1);
}

// The result refers into Info, so it lasts only while the setting lives and Info is unchanged.
// Info must not be empty, since the fallback takes its front.
const UpgradeInfo& IncrementalsSetting::GetInfo(UpgradeType target) const {
    assert(!Info.empty() && "IncrementalsSetting has no upgrades: the loader should have refused it");
    for (const UpgradeInfo& info : Info) {
        if (info.UpgradeType == target) {
            return info;
        }
    }
    return Info.front();
}

} // namespace crowdrig

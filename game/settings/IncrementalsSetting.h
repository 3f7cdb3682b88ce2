#pragma once
#include "game/settings/SettingsFolder.h"
#include "game/settings/UpgradeInfo.h"

namespace crowdrig {

/// The upgrades and their costs per level.
struct IncrementalsSetting {
    static constexpr const char* PATH = "IncrementalsSetting";

    std::vector<UpgradeInfo> Info;

    static std::optional<IncrementalsSetting> Load(const SettingsFolder& folder,
                                                   std::vector<std::string>& problems);
    void Read(DataReader& reader);

    /// The first entry for `target`, or the first entry of all when none names it.
    const UpgradeInfo& GetInfo(UpgradeType target) const;
};

} // namespace crowdrig

#pragma once
#include "game/settings/SettingsFolder.h"
#include "game/settings/SkinInfo.h"

namespace crowdrig {

/// The shop's skins; a character skin is known by its index in CharSkins.
struct SkinSetting {
    static constexpr const char* PATH = "SkinSetting";

    int32_t GiftProgressValue = 0;
    int32_t CharUnlockCost = 0;
    std::vector<CharSkinInfo> CharSkins;
    std::vector<BodySkinInfo> BodySkins;
    std::vector<CockpitSkinInfo> CockpitSkins;

    static std::optional<SkinSetting> Load(const SettingsFolder& folder, std::vector<std::string>& problems);
    void Read(DataReader& reader);
};

} // namespace crowdrig

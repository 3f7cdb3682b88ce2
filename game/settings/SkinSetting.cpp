#include "game/settings/SkinSetting.h"

namespace crowdrig {

std::optional<SkinSetting> SkinSetting::Load(const SettingsFolder& folder,
                                             std::vector<std::string>& problems) {
    return folder.Load<SkinSetting>(PATH, problems);
}

void SkinSetting::Read(SettingsReader& reader) {
    reader.Field("_giftProgressValue", GiftProgressValue);
    reader.Field("_charUnlockCost", CharUnlockCost);
    // Saved skin indices point into these lists, and index 0 is always unlocked.
    reader.List("_charSkins", CharSkins, true);
    reader.List("_bodySkins", BodySkins, true);
    reader.List("_cockpitSkins", CockpitSkins, true);
}

} // namespace crowdrig

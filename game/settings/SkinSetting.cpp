#include "game/settings/SkinSetting.h"

namespace crowdrig {

std::optional<SkinSetting> SkinSetting::Load(const SettingsFolder& folder,
                                             std::vector<std::string>& problems) {
    return folder.Load<SkinSetting>(PATH, problems);
}

void SkinSetting::Read(DataReader& reader) {
    reader.Int("_giftProgressValue", GiftProgressValue);
    reader.Int("_charUnlockCost", CharUnlockCost);
    // Saved skin indices point into these lists, and index 0 is always unlocked.
    reader.Records("_charSkins", CharSkins, 1);
    reader.Records("_bodySkins", BodySkins, 1);
    reader.Records("_cockpitSkins", CockpitSkins, 1);
}

} // namespace crowdrig

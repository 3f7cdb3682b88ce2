/*
 * Converts debug settings to and from JSON through one shared member list, so both directions use
 * the same names. FromJson starts from the defaults and lets RecordReader overwrite what it can
 * read; absent or mistyped members keep their default.
 */
#include "game/save/DebugSettings.h"

#include "game/save/RecordReader.h"

namespace crowdrig {

namespace {

// Record is DebugSettings when reading and const DebugSettings when writing. A field left out of
// this list is neither loaded nor saved, and changing a name here makes values saved under the old
// name go unread.
template <class Record, class Visit> void VisitMembers(Record& d, Visit&& visit) {
    visit("ShowAllUI", d.ShowAllUI);
    visit("ShowSettingsButton", d.ShowSettingsButton);
    visit("ShowCoin", d.ShowCoin);
    visit("ShowCurrentLevel", d.ShowCurrentLevel);
    visit("ShowUpgrades", d.ShowUpgrades);
    visit("ShowSkinShop", d.ShowSkinShop);
    visit("ShowNoAds", d.ShowNoAds);
    visit("ShowNavigation", d.ShowNavigation);
    visit("ShowOnboarding", d.ShowOnboarding);
    visit("ShowStackPoint", d.ShowStackPoint);
    visit("ShowPraise", d.ShowPraise);
    visit("ShowCoinPick", d.ShowCoinPick);
    visit("ShowFailUI", d.ShowFailUI);
    visit("ShowEndUI", d.ShowEndUI);
    visit("SkyBoxTopColor", d.SkyBoxTopColor);
    visit("SkyBoxEquatorColor", d.SkyBoxEquatorColor);
    visit("SkyBoxBottomColor", d.SkyBoxBottomColor);
    visit("EnableFog", d.EnableFog);
    visit("FogColor", d.FogColor);
    visit("ShowEnv", d.ShowEnv);
    visit("EnableCamShake", d.EnableCamShake);
    visit("PlayingCamRotX", d.PlayingCamRotX);
    visit("PlayingCamRotY", d.PlayingCamRotY);
    visit("PlayingCamDampingX", d.PlayingCamDampingX);
    visit("PlayingCamDampingY", d.PlayingCamDampingY);
    visit("PlayingCamDampingZ", d.PlayingCamDampingZ);
    visit("PlayingCamFOV", d.PlayingCamFOV);
}

// For a Color this plain function is preferred to the template below, which relies on the JSON
// library's own conversion.
nlohmann::json ToJsonValue(const Color& c) {
    return ColorToJson(c);
}
template <class T> nlohmann::json ToJsonValue(const T& value) {
    return value;
}

} // namespace

DebugSettings DebugSettings::FromJson(const nlohmann::json& object, const std::string& path,
                                      std::vector<std::string>& problems) {
    DebugSettings settings;
    // A value that is not an object adds one problem and yields the defaults, so the caller always
    // gets usable settings.
    if (!object.is_object()) {
        problems.push_back("member '" + path + "': expected an object of debug settings");
        return settings;
    }
    // The dot joins the path to member names: path "DebugSettingPresets.Default" reports
    // "DebugSettingPresets.Default.ShowCoin".
    RecordReader reader(object, path + ".", problems);
    VisitMembers(settings, [&](const char* name, auto& member) { reader.Member(name, member); });
    return settings;
}

nlohmann::json DebugSettings::ToJson() const {
    nlohmann::json object = nlohmann::json::object();
    VisitMembers(*this, [&](const char* name, const auto& member) { object[name] = ToJsonValue(member); });
    return object;
}

} // namespace crowdrig

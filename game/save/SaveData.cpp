#include "game/save/SaveData.h"

#include "game/save/RecordReader.h"

namespace crowdrig {

namespace {

/// One list of the members, used both ways so reading and writing cannot drift apart.
template <class Record, class Visit> void VisitMembers(Record& d, Visit&& visit) {
    visit("ClearCount", d.ClearCount);
    visit("NextLevelIndex", d.NextLevelIndex);
    visit("PickedLevelIndex", d.PickedLevelIndex);
    visit("CurrentLevelName", d.CurrentLevelName);
    visit("CurrentCharSkinIndex", d.CurrentCharSkinIndex);
    visit("UnlockedCharSkins", d.UnlockedCharSkins);
    visit("CurrentBodySkinIndex", d.CurrentBodySkinIndex);
    visit("UnlockedBodySkins", d.UnlockedBodySkins);
    visit("CurrentCockpitSkinIndex", d.CurrentCockpitSkinIndex);
    visit("UnlockedCockpitSkins", d.UnlockedCockpitSkins);
    visit("UnlockedSpecialLevels", d.UnlockedSpecialLevels);
    visit("CompletedSpecialLevels", d.CompletedSpecialLevels);
    visit("CurrentSkinGiftProgress", d.CurrentSkinGiftProgress);
    visit("CurrentLevelOfDefaultWeight", d.CurrentLevelOfDefaultWeight);
    visit("CurrentLevelOfHorizontalMoveSpeed", d.CurrentLevelOfHorizontalMoveSpeed);
    visit("HapticEnabled", d.HapticEnabled);
    visit("SoundsEnabled", d.SoundsEnabled);
    visit("StoredCoin", d.StoredCoin);
    visit("ShouldTrackLevelStart", d.ShouldTrackLevelStart);
    visit("TotalScore", d.TotalScore);
    visit("CurrentRank", d.CurrentRank);
}

} // namespace

SaveData SaveData::FromJson(const nlohmann::json& object, std::vector<std::string>& problems) {
    SaveData data;
    if (!object.is_object()) {
        problems.push_back("expected an object of members, found " + std::string(object.type_name()));
        return data;
    }
    RecordReader reader(object, "", problems);
    VisitMembers(data, [&](const char* name, auto& member) { reader.Member(name, member); });
    if (data.StoredCoin < 0) { // no flow of the game spends below zero
        reader.Problem("StoredCoin", "a coin balance of 0 or more");
        data.StoredCoin = SaveData{}.StoredCoin;
    }
    data._stored = object;
    return data;
}

nlohmann::json SaveData::ToJson() const {
    nlohmann::json object = _stored;
    VisitMembers(*this, [&](const char* name, const auto& member) { object[name] = member; });
    return object;
}

bool SaveData::operator==(const SaveData& other) const {
    nlohmann::json mine = nlohmann::json::object();
    nlohmann::json theirs = nlohmann::json::object();
    VisitMembers(*this, [&](const char* name, const auto& member) { mine[name] = member; });
    VisitMembers(other, [&](const char* name, const auto& member) { theirs[name] = member; });
    return mine == theirs;
}

} // namespace crowdrig

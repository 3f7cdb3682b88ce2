#pragma once
#include "game/core/SaturatingAdd.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace crowdrig {

/// The player's progress and switches, stored under "SaveData" with members by name. Names and
/// types bind across every version ever shipped, including members nothing reads.
struct SaveData {
    int32_t ClearCount = 0;
    int32_t NextLevelIndex = 0;
    int32_t PickedLevelIndex = -1;
    std::string CurrentLevelName;
    int32_t CurrentCharSkinIndex = 0;
    std::vector<int32_t> UnlockedCharSkins{0};
    int32_t CurrentBodySkinIndex = 0;
    std::vector<int32_t> UnlockedBodySkins{0};
    int32_t CurrentCockpitSkinIndex = 0;
    std::vector<int32_t> UnlockedCockpitSkins{0};
    std::vector<std::string> UnlockedSpecialLevels;
    std::vector<std::string> CompletedSpecialLevels;
    int32_t CurrentSkinGiftProgress = 0;
    int32_t CurrentLevelOfDefaultWeight = 1;
    int32_t CurrentLevelOfHorizontalMoveSpeed = 1;
    bool HapticEnabled = true;
    bool SoundsEnabled = true;
    int32_t StoredCoin = 0;
    bool ShouldTrackLevelStart = true;
    int32_t TotalScore = 0;
    int32_t CurrentRank = 15894;

    /// Stop at the largest 32-bit value: the level counter never falls.
    void IncrementClearCount() { ClearCount = SaturatingAdd(ClearCount, 1); }
    void IncrementNextLevelIndex() { NextLevelIndex = SaturatingAdd(NextLevelIndex, 1); }

    /// Members from a stored object; absent ones keep their defaults, bad ones add a problem.
    /// Members this version does not know are kept for the next save.
    static SaveData FromJson(const nlohmann::json& object, std::vector<std::string>& problems);
    /// The stored object with every known member written over it.
    nlohmann::json ToJson() const;

    /// Compares the 21 members only.
    bool operator==(const SaveData& other) const;

private:
    nlohmann::json _stored = nlohmann::json::object();
};

} // namespace crowdrig

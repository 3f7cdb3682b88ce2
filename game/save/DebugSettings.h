#pragma once
#include "engine/math/Color.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace crowdrig {

/// What the debug views edit, kept by name in the presets record. A value record: copied whole.
/// The camera and colour defaults here stand in until the debug views record the real ones.
struct DebugSettings {
    bool ShowAllUI = true;
    bool ShowSettingsButton = true;
    bool ShowCoin = true;
    bool ShowCurrentLevel = true;
    bool ShowUpgrades = true;
    bool ShowSkinShop = true;
    bool ShowNoAds = true;
    bool ShowNavigation = true;
    bool ShowOnboarding = true;
    bool ShowStackPoint = true;
    bool ShowPraise = true;
    bool ShowCoinPick = true;
    bool ShowFailUI = true;
    bool ShowEndUI = true;
    Color SkyBoxTopColor = Color::FromHex(0x5EB8FF);
    Color SkyBoxEquatorColor = Color::FromHex(0xCDEBFF);
    Color SkyBoxBottomColor = Color::FromHex(0xFFF4E0);
    bool EnableFog = true;
    Color FogColor = Color::FromHex(0xD4ECFF);
    bool ShowEnv = true;
    bool EnableCamShake = false;
    float PlayingCamRotX = 35;
    float PlayingCamRotY = 0;
    float PlayingCamDampingX = 1;
    float PlayingCamDampingY = 1;
    float PlayingCamDampingZ = 1;
    float PlayingCamFOV = 60;

    static DebugSettings FromJson(const nlohmann::json& object, const std::string& path,
                                  std::vector<std::string>& problems);
    nlohmann::json ToJson() const;
    bool operator==(const DebugSettings&) const = default;
};

} // namespace crowdrig

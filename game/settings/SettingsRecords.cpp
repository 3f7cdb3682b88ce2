#include "game/settings/BiomeInfo.h"
#include "game/settings/CountryInfo.h"
#include "game/settings/SettingsReader.h"
#include "game/settings/UpgradeInfo.h"

namespace crowdrig {

void SkyMaterial::Read(SettingsReader& reader) {
    reader.Field("_name", Name);
    reader.Field("_topColor", TopColor);
    reader.Field("_equatorColor", EquatorColor);
    reader.Field("_bottomColor", BottomColor);
}

void BiomeInfo::Read(SettingsReader& reader) {
    reader.Enum("_biome", Biome, BIOME_COUNT);
    reader.Field("_stageProgressImage", StageProgressImage);
    reader.Field("_fogColor", FogColor);
    reader.Object("_skyBoxMat", SkyBoxMat);
}

void PlayerBotInfo::Read(SettingsReader& reader) {
    reader.Field("_name", Name);
    reader.Enum("_sex", Sex, SEX_TYPE_COUNT);
}

void CountryInfo::Read(SettingsReader& reader) {
    reader.Field("_name", Name);
    reader.Field("_flagImage", FlagImage);
    reader.List("_playerBotInfo", PlayerBotInfo, false);
}

void UpgradeInfo::Read(SettingsReader& reader) {
    reader.Enum("_upgradeType", UpgradeType, UPGRADE_TYPE_COUNT);
    reader.Field("_iconSprite", IconSprite);
    reader.Field("_upgradeCosts", UpgradeCosts);
}

} // namespace crowdrig

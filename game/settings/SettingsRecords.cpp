/*
 * Maps the JSON keys of the settings records to their struct members. Records nest: a biome holds
 * a sky and a country holds a list of bots, each with a Read of its own.
 */
#include "game/settings/BiomeInfo.h"
#include "game/settings/CountryInfo.h"
#include "game/settings/UpgradeInfo.h"

#include "engine/data/DataReader.h"

namespace crowdrig {

void SkyMaterial::Read(DataReader& reader) {
    reader.Text("_name", Name);
    reader.ColorRgba("_topColor", TopColor);
    reader.ColorRgba("_equatorColor", EquatorColor);
    reader.ColorRgba("_bottomColor", BottomColor);
}

void BiomeInfo::Read(DataReader& reader) {
    reader.EnumIndex("_biome", Biome, BIOME_COUNT);
    reader.Text("_stageProgressImage", StageProgressImage);
    reader.ColorRgba("_fogColor", FogColor);
    reader.Record("_skyBoxMat", SkyBoxMat);
}

void PlayerBotInfo::Read(DataReader& reader) {
    reader.Text("_name", Name);
    reader.EnumIndex("_sex", Sex, SEX_TYPE_COUNT);
}

void CountryInfo::Read(DataReader& reader) {
    reader.Text("_name", Name);
    reader.Text("_flagImage", FlagImage);
    reader.Records("_playerBotInfo", PlayerBotInfo);
}

void UpgradeInfo::Read(DataReader& reader) {
    // UPGRADE_TYPE_COUNT is the bound passed along with the enum, so an upgrade added to the enum
    // must raise it too.
    reader.EnumIndex("_upgradeType", UpgradeType, UPGRADE_TYPE_COUNT);
    reader.Text("_iconSprite", IconSprite);
    reader.IntList("_upgradeCosts", UpgradeCosts);
}

} // namespace crowdrig

#pragma once
#include "engine/data/DataReader.h"
#include "game/settings/BodySkin.h"
#include "game/settings/CharSkin.h"
#include "game/settings/CockpitSkin.h"

#include <string>

namespace crowdrig {

/// One skin of a shop list; the three lists differ only in their enumeration.
template <class TSkin, int32_t COUNT> struct SkinInfo {
    std::string SkinID;
    TSkin SkinType{};
    std::string ShopUnlockedImage;

    void Read(DataReader& reader) {
        reader.Text("_skinID", SkinID);
        reader.EnumIndex("_skinType", SkinType, COUNT);
        reader.Text("_shopUnlockedImage", ShopUnlockedImage);
    }
};

using CharSkinInfo = SkinInfo<CharSkin, CHAR_SKIN_COUNT>;
using BodySkinInfo = SkinInfo<BodySkin, BODY_SKIN_COUNT>;
using CockpitSkinInfo = SkinInfo<CockpitSkin, COCKPIT_SKIN_COUNT>;

} // namespace crowdrig

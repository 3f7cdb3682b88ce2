#pragma once
#include "game/vehicle/VehiclePartsSet.h"
#include "game/vehicle/VehiclePartsType.h"

#include <vector>

namespace crowdrig {

/// The three supplies the build area offers: the tutorial's, the normal levels' candidates and
/// the creative build's.
struct PartSets {
    std::vector<VehiclePartsType> tutorialPartsSet;
    std::vector<VehiclePartsSet> initialPartsSetArr;
    std::vector<VehiclePartsSet> initialPartsSetArrCreative;
};

} // namespace crowdrig

#pragma once
#include "game/vehicle/VehiclePartsType.h"

#include <vector>

namespace crowdrig {

/// One candidate content of the supply row.
struct VehiclePartsSet {
    std::vector<VehiclePartsType> partsSet;
};

} // namespace crowdrig

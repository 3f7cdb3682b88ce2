#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace crowdrig {

/// The kind of a vehicle part. The numbers are stored in part-set files: never renumber.
enum class VehiclePartsType : int32_t {
    Add_1 = 0,
    Multi_2 = 1,
    Multi_3 = 2,
    Multi_5 = 3,
    Cannon = 4,
};

/// The member's own name ("Add_1", "Cannon"), as part-set files spell it.
std::string_view VehiclePartsTypeName(VehiclePartsType type);
/// The kind a name stands for, or none for an unknown name.
std::optional<VehiclePartsType> VehiclePartsTypeFromName(std::string_view name);

} // namespace crowdrig

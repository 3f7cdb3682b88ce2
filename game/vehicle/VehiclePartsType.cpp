/*
 * Converts part kinds to and from their names through one table, so both directions agree.
 */
#include "game/vehicle/VehiclePartsType.h"

#include <array>
#include <utility>

namespace crowdrig {

namespace {
// A new kind needs a row here and a larger array size.
constexpr std::array<std::pair<VehiclePartsType, std::string_view>, 5> NAMES{{
    {VehiclePartsType::Add_1, "Add_1"},
    {VehiclePartsType::Multi_2, "Multi_2"},
    {VehiclePartsType::Multi_3, "Multi_3"},
    {VehiclePartsType::Multi_5, "Multi_5"},
    {VehiclePartsType::Cannon, "Cannon"},
}};
} // namespace

std::string_view VehiclePartsTypeName(VehiclePartsType type) {
    for (const auto& [value, name] : NAMES) {
        if (value == type) {
            return name;
        }
    }
    // Not a table entry: reading "Unknown" back gives no kind.
    return "Unknown";
}

std::optional<VehiclePartsType> VehiclePartsTypeFromName(std::string_view name) {
    for (const auto& [value, text] : NAMES) {
        // Exact match, so "add_1" is not found.
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace crowdrig

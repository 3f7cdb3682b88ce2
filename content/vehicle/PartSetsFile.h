#pragma once
#include "content/vehicle/PartSets.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crowdrig {

/// Reads the part sets file. Each set is a non-empty list of part kind names ("Add_1",
/// "Multi_2", "Multi_3", "Multi_5", "Cannon") with at least one cannon and at most as many
/// parts as the supply row has slots.
class PartSetsFile final {
public:
    /// Slots of the supply row.
    static constexpr size_t MAX_PARTS = 10;

    /// The sets, or none with one line per problem in `problems`, each naming `shownName` and
    /// the field.
    static std::optional<PartSets> Read(const std::filesystem::path& file, const std::string& shownName,
                                        std::vector<std::string>& problems);
};

} // namespace crowdrig

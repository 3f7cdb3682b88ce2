#pragma once
#include <string_view>

namespace crowdrig {

/// Sorting layer names for 2D and particle renderers.
struct SortingLayerName final {
    static constexpr std::string_view DEFAULT = "Default";
};

} // namespace crowdrig

#pragma once
#include <cstdint>
#include <string_view>

namespace crowdrig {

/// Id of an animator parameter or state: the FNV-1a hash of its name. Hash a name once and keep
/// the id; the controller looks ids up without touching strings.
struct AnimId {
    uint32_t value = 0;
    constexpr bool operator==(const AnimId&) const = default;
};

constexpr AnimId AnimHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return {hash};
}

} // namespace crowdrig

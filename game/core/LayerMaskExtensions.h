#pragma once
#include <cstdint>

namespace crowdrig {

class LayerMaskExtensions final {
public:
    /// True when bit `layer` of the mask is set, the layer taken modulo 32 (33 tests bit 1).
    static constexpr bool Contains(int32_t mask, int layer) {
        return ((static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(layer) & 31u)) & 1u) != 0;
    }
};

} // namespace crowdrig

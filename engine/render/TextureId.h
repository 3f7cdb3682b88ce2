#pragma once
#include <cstdint>

namespace crowdrig {

/// A texture the renderer owns (uploaded image or render target); 0 is none.
struct TextureId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TextureId&) const = default;
};

} // namespace crowdrig

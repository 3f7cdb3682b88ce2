#pragma once
#include <cstdint>

namespace crowdrig {

/// Typed id of a tween or sequence. It reads as dead once the tween has ended or been killed,
/// even after its slot holds another tween. A default handle is null.
struct TweenHandle {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 is never a live generation

    bool IsNull() const { return generation == 0; }
    bool operator==(const TweenHandle&) const = default;
};

} // namespace crowdrig

#pragma once
#include "engine/math/Math.h"

#include <cstdint>

namespace crowdrig {

/// Seeded random source (xoshiro128**): the same seed gives the same run on every machine.
class Random final {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextUInt();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [min, max].
    float Range(float min, float max);
    /// Uniform float in [0, 1].
    float Value();
    /// Uniform point inside the unit circle.
    Vec2 InsideUnitCircle();

private:
    uint32_t _state[4];
};

} // namespace crowdrig

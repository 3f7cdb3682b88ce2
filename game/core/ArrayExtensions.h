#pragma once
#include "engine/core/Random.h"

#include <array>
#include <cstddef>

namespace crowdrig {

/// Random picks from fixed arrays, drawn from a seeded source (the world's) so runs repeat.
class ArrayExtensions final {
public:
    template <class T, size_t N>
    static const T& GetRandomElement(const std::array<T, N>& array, Random& random) {
        static_assert(N > 0, "GetRandomElement needs a non-empty array");
        return array[static_cast<size_t>(random.Range(0, static_cast<int>(N)))];
    }
    template <class T, size_t N> static const T& GetRandomElement(const T (&array)[N], Random& random) {
        return array[static_cast<size_t>(random.Range(0, static_cast<int>(N)))];
    }
};

} // namespace crowdrig

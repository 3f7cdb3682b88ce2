#pragma once
#include "engine/core/Random.h"

#include <cassert>
#include <utility>
#include <vector>

namespace crowdrig {

/// Random helpers on lists, drawn from a seeded source (the world's) so runs repeat.
class ListExtensions final {
public:
    /// In place, Fisher-Yates from the end: for i from count - 1 down to 1, swap i with a
    /// uniform j in [0, i].
    template <class T> static void Shuffle(std::vector<T>& list, Random& random) {
        for (size_t i = list.size(); i-- > 1;) {
            const int j = random.Range(0, static_cast<int>(i) + 1);
            std::swap(list[i], list[static_cast<size_t>(j)]);
        }
    }
    /// A uniformly picked element; the list must not be empty.
    template <class T> static const T& GetRandomElement(const std::vector<T>& list, Random& random) {
        assert(!list.empty() && "GetRandomElement needs a non-empty list");
        return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
    }
};

} // namespace crowdrig

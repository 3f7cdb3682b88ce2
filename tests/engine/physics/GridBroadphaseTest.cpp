#include "engine/physics/detail/GridBroadphase.h"
#include "engine/physics/detail/CountingPairCache.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace crowdrig::detail {
namespace {

constexpr int CAPACITY = 96;

/// One object of the run: where it is and which layers it meets.
struct Body {
    btBroadphaseProxy* proxy = nullptr;
    btVector3 min{0, 0, 0};
    btVector3 max{0, 0, 0};
    int group = 1;
    int mask = -1;
};

using PairSet = std::set<std::pair<int, int>>;

PairSet CachedPairs(btOverlappingPairCache& cache) {
    PairSet pairs;
    const btBroadphasePairArray& array = cache.getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
        const int a = array[i].m_pProxy0->m_uniqueId;
        const int b = array[i].m_pProxy1->m_uniqueId;
        const bool added = pairs.insert({std::min(a, b), std::max(a, b)}).second;
        EXPECT_TRUE(added) << "pair " << a << "-" << b << " is in the cache twice";
    }
    return pairs;
}

/// Drops every pair of the object through the cache, as the dynamics do for objects leaving
/// together before they are taken out one by one.
void DropPairsOf(btOverlappingPairCache& cache, const btBroadphaseProxy* proxy) {
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = pairs.size() - 1; i >= 0; --i) {
        if (i < pairs.size() && (pairs[i].m_pProxy0 == proxy || pairs[i].m_pProxy1 == proxy)) {
            cache.removeOverlappingPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1, nullptr);
        }
    }
}

/// Every pair that overlaps (touching counts) and passes the layer filter, by brute force.
PairSet OverlappingPairs(const std::vector<Body>& bodies) {
    PairSet pairs;
    for (size_t i = 0; i < bodies.size(); ++i) {
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            const Body& a = bodies[i];
            const Body& b = bodies[j];
            if (a.proxy == nullptr || b.proxy == nullptr || (a.group & b.mask) == 0 ||
                (b.group & a.mask) == 0) {
                continue;
            }
            bool overlap = true;
            for (int k = 0; k < 3; ++k) {
                overlap = overlap && a.min[k] <= b.max[k] && b.min[k] <= a.max[k];
            }
            if (overlap) {
                const int ia = a.proxy->m_uniqueId;
                const int ib = b.proxy->m_uniqueId;
                pairs.insert({std::min(ia, ib), std::max(ia, ib)});
            }
        }
    }
    return pairs;
}

// Bodies of every size, from a bone to a floor far wider than the grid takes, drift, jump, grow
// into big ones and shrink back, leave (some with their pairs dropped first) and come back, on
// three layers that meet in part; after each update the cache holds exactly the pairs that
// overlap and are let through, once each, and counts each object's pairs right.
TEST(GridBroadphase, TheCacheHoldsExactlyTheOverlappingPairsThroughMovesJumpsAndRemovals) {
    CountingPairCache cache(CAPACITY);
    GridBroadphase broadphase(CAPACITY, &cache, 1.0f, 2.0f);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    const auto place = [&](Body& b) {
        const float size = unit(random) < 0.1f ? 8 + unit(random) * 30 : 0.05f + unit(random) * 1.2f;
        const btVector3 centre(unit(random) * 12 - 6, unit(random) * 4 - 1, unit(random) * 12 - 6);
        const btVector3 half(size * 0.5f, (0.05f + unit(random) * 0.5f), size * 0.3f + unit(random) * 0.3f);
        b.min = centre - half;
        b.max = centre + half;
    };
    constexpr int LAYER_MASKS[] = {0b011, 0b110, 0b111};
    std::vector<Body> bodies(60);
    const auto create = [&](Body& b) {
        place(b);
        const int layer = static_cast<int>(random() % 3);
        b.group = 1 << layer;
        b.mask = LAYER_MASKS[layer];
        b.proxy = broadphase.createProxy(b.min, b.max, 0, &b, b.group, b.mask, nullptr);
        ASSERT_NE(b.proxy, nullptr);
    };
    for (Body& b : bodies) {
        create(b);
    }
    for (int step = 0; step < 300; ++step) {
        for (Body& b : bodies) {
            const float roll = unit(random);
            if (b.proxy == nullptr) {
                if (roll < 0.2f) {
                    create(b);
                }
            } else if (roll < 0.03f) {
                if (roll < 0.015f) {
                    DropPairsOf(cache, b.proxy);
                }
                broadphase.destroyProxy(b.proxy, nullptr);
                b.proxy = nullptr;
            } else if (roll < 0.06f) {
                place(b); // a jump, or a change of size
                broadphase.setAabb(b.proxy, b.min, b.max, nullptr);
            } else if (roll < 0.5f) {
                const btVector3 drift(unit(random) * 0.4f - 0.2f, unit(random) * 0.2f - 0.1f,
                                      unit(random) * 0.4f - 0.2f);
                b.min += drift;
                b.max += drift;
                broadphase.setAabb(b.proxy, b.min, b.max, nullptr);
            }
        }
        broadphase.calculateOverlappingPairs(nullptr);
        const PairSet expected = OverlappingPairs(bodies);
        ASSERT_EQ(CachedPairs(cache), expected) << "after step " << step;
        for (const Body& b : bodies) {
            if (b.proxy != nullptr) {
                const int id = b.proxy->m_uniqueId;
                const auto count = std::count_if(expected.begin(), expected.end(), [&](const auto& pair) {
                    return pair.first == id || pair.second == id;
                });
                ASSERT_EQ(cache.PairsOf(b.proxy), count) << "object " << id << " after step " << step;
            }
        }
    }
}

// A removed object's pairs go with it, and its slot serves the next object without bringing
// the old pairs back.
TEST(GridBroadphase, ARemovedObjectTakesItsPairsAndItsSlotComesBackClean) {
    CountingPairCache cache(4);
    GridBroadphase broadphase(4, &cache, 1.0f, 2.0f);
    const btVector3 half(0.25f, 0.25f, 0.25f);
    btBroadphaseProxy* a = broadphase.createProxy(-half, half, 0, nullptr, 1, -1, nullptr);
    btBroadphaseProxy* b = broadphase.createProxy(-half, half, 0, nullptr, 1, -1, nullptr);
    broadphase.calculateOverlappingPairs(nullptr);
    ASSERT_EQ(cache.getNumOverlappingPairs(), 1);

    broadphase.destroyProxy(b, nullptr);
    EXPECT_EQ(cache.getNumOverlappingPairs(), 0);
    const btVector3 far(10, 0, 0);
    btBroadphaseProxy* c = broadphase.createProxy(far - half, far + half, 0, nullptr, 1, -1, nullptr);
    broadphase.calculateOverlappingPairs(nullptr);
    EXPECT_EQ(cache.getNumOverlappingPairs(), 0);

    broadphase.setAabb(c, -half, half, nullptr);
    broadphase.calculateOverlappingPairs(nullptr);
    EXPECT_EQ(cache.getNumOverlappingPairs(), 1);
    broadphase.destroyProxy(a, nullptr);
    broadphase.destroyProxy(c, nullptr);
    EXPECT_EQ(cache.getNumOverlappingPairs(), 0);
}

} // namespace
} // namespace crowdrig::detail

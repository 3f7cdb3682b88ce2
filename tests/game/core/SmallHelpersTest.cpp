/*
 * Checks the small stateless helpers for ordinal suffixes, layer masks, shuffling and random
 * picks. The first two compare tables of inputs and expected results. The random ones take a
 * generator with a fixed seed, so each run repeats the same draws and the statistical limits
 * cannot fail by chance from one run to the next.
 */
#include "game/core/ArrayExtensions.h"
#include "game/core/IntExtensions.h"
#include "game/core/LayerMaskExtensions.h"
#include "game/core/LayerMaskNo.h"
#include "game/core/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace crowdrig {
namespace {

TEST(IntExtensions, OrdinalSuffixes) {
    struct Row {
        int value;
        const char* suffix;
    };
    // The larger rows pin down that only the exact values 11 to 13 are exceptions: 111 goes by its
    // last digit and gives "st". For negative input, note that -1 % 10 is -1 in C++, which equals
    // none of 1, 2 and 3.
    const Row rows[] = {
        {0, "th"},
        {1, "st"},
        {2, "nd"},
        {3, "rd"},
        {4, "th"},
        {10, "th"},
        {11, "th"},
        {12, "th"},
        {13, "th"}, // the three exceptions
        {21, "st"},
        {22, "nd"},
        {23, "rd"},
        {111, "st"},
        {112, "nd"},
        {113, "rd"}, // only 11 to 13
                     // themselves are special
        {101, "st"},
        {-1, "th"},
        {-2, "th"},
        {-11, "th"}, // negative: always "th"
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IntExtensions::CnvOrdinalNum(row.value), row.suffix) << row.value;
    }
}

TEST(LayerMaskExtensions, ContainsTakesTheLayerModulo32) {
    struct Row {
        int32_t mask;
        int layer;
        bool contains;
    };
    // Layers outside 0 to 31 wrap: 32 tests bit 0, 33 tests bit 1 and -1 tests bit 31. Shifting a
    // 32-bit value by such a count directly is undefined in C++, so the wrap has to be kept.
    const Row rows[] = {
        {LayerMaskNo::ENEMY, 12, true},
        {LayerMaskNo::ENEMY, 13, false},
        {LayerMaskNo::TRANSPARENT_FX, 33, true}, // 33 tests bit 1
        {LayerMaskNo::DEFAULT, 32, true},
        {static_cast<int32_t>(0x80000000u), 31, true}, // the sign bit is a layer like any other
        {static_cast<int32_t>(0x80000000u), -1, true}, // -1 is 31 modulo 32
        {~0, 17, true},
        {0, 0, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LayerMaskExtensions::Contains(row.mask, row.layer), row.contains)
            << "mask " << row.mask << " layer " << row.layer;
    }
}

TEST(ListExtensions, ShuffleIsASeededPermutationWhoseFirstDrawFillsTheLastSlot) {
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    Random random(7);
    ListExtensions::Shuffle(list, random);

    // Sorting a copy and getting 0 to 9 back proves that no element was lost or doubled, whatever
    // the order.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);

    // Slot i started with value i, so the index drawn first shows up as the value in the last
    // slot. The replay generator must be new, as its first draw has to match the first one the
    // shuffle made.
    Random replay(7);
    EXPECT_EQ(list.back(), replay.Range(0, 10)); // from the end: slot 9 takes draw 0 of [0, 10)

    std::vector<int> again = expected;
    Random sameSeed(7);
    ListExtensions::Shuffle(again, sameSeed);
    EXPECT_EQ(again, list);

    // With fewer than two elements there is nothing to swap, and the list must come back as it
    // was.
    std::vector<int> empty;
    std::vector<int> single{5};
    ListExtensions::Shuffle(empty, random);
    ListExtensions::Shuffle(single, random);
    EXPECT_EQ(single, std::vector<int>{5});
}

TEST(ListExtensions, ShuffleGivesEveryOrderAboutEquallyOften) {
    // A pick from [0, count) instead of [0, i] would favour some orders by a wide margin.
    Random random(42);
    // Counts how often each order comes up. Three elements have 6 orders, so 6000 runs give about
    // 1000 each, and 900 to 1100 is accepted. Three draws from [0, 3) would make 27 equal paths,
    // which 6 orders cannot share evenly: some would get 4 of them, about 889 runs, and others 5,
    // about 1111.
    std::map<std::vector<int>, int> seen;
    const int runs = 6000;
    for (int run = 0; run < runs; ++run) {
        std::vector<int> list{0, 1, 2};
        ListExtensions::Shuffle(list, random);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_NEAR(count, runs / 6, 100);
    }
}

TEST(CollectionPicks, GetRandomElementReachesEveryElement) {
    Random random(3);
    const std::vector<std::string> list{"a", "b", "c"};
    const std::array<int, 3> array{10, 20, 30};
    const int plain[] = {1, 2};
    // The keys are the picked values, so the size of each map is the number of different elements
    // reached.
    std::map<std::string, int> listHits;
    std::map<int, int> arrayHits;
    std::map<int, int> plainHits;
    for (int i = 0; i < 300; ++i) {
        ++listHits[ListExtensions::GetRandomElement(list, random)];
        ++arrayHits[ArrayExtensions::GetRandomElement(array, random)];
        ++plainHits[ArrayExtensions::GetRandomElement(plain, random)];
    }
    EXPECT_EQ(listHits.size(), 3u);
    EXPECT_EQ(arrayHits.size(), 3u);
    EXPECT_EQ(plainHits.size(), 2u);
}

} // namespace
} // namespace crowdrig

/*
 * Checks that AllocationCount rises for each listed way of taking a heap block and stays put for
 * an array on the stack. Each case runs between two readings of the counter. Cases that call the C
 * allocator directly are left out when the address sanitizer is on.
 */
#include "engine/measure/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace crowdrig {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool C_ALLOCATIONS_COUNTED = false; // the sanitizer owns malloc
#else
constexpr bool C_ALLOCATIONS_COUNTED = true;
#endif

// The compiler may drop an allocation whose block is never looked at; these keep each one.
void* volatile g_sink = nullptr;

TEST(AllocationCounter, CountsEveryWayOfTakingABlock) {
    struct Case {
        const char* name;
        bool cLevel; // goes to the C allocator directly (Bullet and other C code do)
        std::function<void()> allocate;
    };
    const Case cases[] = {
        {"operator new", false,
         [] {
             int* block = new int(1);
             g_sink = block;
             delete block;
         }},
        {"aligned operator new", false,
         [] {
             // An alignment of 64 is above what plain operator new promises on common platforms,
             // so the compiler picks the aligned form.
             struct alignas(64) Wide {
                 char bytes[64];
             };
             Wide* block = new Wide();
             g_sink = block;
             delete block;
         }},
        {"malloc", true,
         [] {
             g_sink = std::malloc(24);
             std::free(g_sink);
         }},
        {"calloc", true,
         [] {
             g_sink = std::calloc(3, 8);
             std::free(g_sink);
         }},
        {"realloc", true,
         [] {
             g_sink = std::malloc(8);
             // Read after the malloc, so that the difference covers the realloc alone. Growing
             // from 8 to 4096 bytes may move the block, and that must still count as one.
             const uint64_t before = AllocationCount();
             g_sink = std::realloc(g_sink, 4096);
             EXPECT_EQ(AllocationCount() - before, 1u) << "realloc counts once";
             std::free(g_sink);
         }},
        {"aligned_alloc", true,
         [] {
             // The size is a multiple of the alignment, as C11 asked of this call.
             g_sink = std::aligned_alloc(64, 128);
             std::free(g_sink);
         }},
        {"posix_memalign", true,
         [] {
             void* p = nullptr;
             // A failure here leaves only the lambda; the loop still checks the count.
             ASSERT_EQ(posix_memalign(&p, 64, 128), 0);
             g_sink = p;
             std::free(p);
         }},
    };
    for (const Case& c : cases) {
        if (c.cLevel && !C_ALLOCATIONS_COUNTED) {
            continue;
        }
        const uint64_t before = AllocationCount();
        c.allocate();
        // At least one, not exactly one, since the realloc case also takes a block with malloc.
        EXPECT_GE(AllocationCount() - before, 1u) << c.name;
    }
    const uint64_t before = AllocationCount();
    int onStack[8] = {};
    g_sink = onStack;
    EXPECT_EQ(AllocationCount() - before, 0u) << "nothing taken, nothing counted";
}

} // namespace
} // namespace crowdrig

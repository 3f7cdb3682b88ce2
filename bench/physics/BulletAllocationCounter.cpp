#include "bench/physics/BulletAllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<uint64_t> g_bulletAllocations{0};

void* CountedAlloc(size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* block) {
    std::free(block);
}

// Installed before main, so that every Bullet world of the run goes through it.
const bool g_installed = (btAlignedAllocSetCustom(CountedAlloc, CountedFree), true);

} // namespace

uint64_t crowdrig::bench::BulletAllocationCount() {
    (void)g_installed;
    return g_bulletAllocations.load(std::memory_order_relaxed);
}

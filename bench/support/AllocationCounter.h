#pragma once
#include <cstdint>

namespace crowdrig::bench {

/// Heap allocations made by this process so far (counted by a replaced global operator new).
uint64_t AllocationCount();

} // namespace crowdrig::bench

#pragma once
#include <cstdint>

namespace crowdrig::test {

/// Heap allocations made by this test program so far (a replaced global operator new).
uint64_t AllocationCount();

} // namespace crowdrig::test

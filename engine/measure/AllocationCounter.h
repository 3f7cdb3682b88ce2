#pragma once
#include <cstdint>

namespace crowdrig {

/// Heap allocations this process has made so far. Linking this library replaces the allocator's
/// entry points with counting ones: malloc, calloc, realloc and the aligned forms (so C libraries
/// such as Bullet are seen too, and operator new through them). Under the sanitizers, which own
/// malloc, only operator new is counted.
uint64_t AllocationCount();

} // namespace crowdrig

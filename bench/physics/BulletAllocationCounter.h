#pragma once
#include <cstdint>

namespace crowdrig::bench {

/// Blocks Bullet has taken through btAlignedAlloc so far in this process (its own allocator,
/// which goes to malloc past a counter of operator new).
uint64_t BulletAllocationCount();

} // namespace crowdrig::bench

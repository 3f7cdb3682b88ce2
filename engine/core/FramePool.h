#pragma once
#include <cstddef>

namespace crowdrig {

/// Size-classed free lists for coroutine frames: once warm, starting a routine allocates nothing,
/// and a pool still growing takes its blocks in slabs that double, so it seldom asks the heap.
/// Blocks are kept for the life of the process (the game runs on one thread).
class FramePool final {
public:
    static void* Allocate(size_t size);
    static void Free(void* block, size_t size);
};

} // namespace crowdrig

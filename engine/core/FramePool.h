#pragma once
#include <cstddef>

namespace crowdrig {

/// Size-classed free lists for coroutine frames: once warm, starting a routine allocates nothing.
/// Blocks are kept for the life of the process (the game runs on one thread).
class FramePool final {
public:
    static void* Allocate(size_t size);
    static void Free(void* block, size_t size);
};

} // namespace crowdrig

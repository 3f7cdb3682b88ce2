#include "engine/core/FramePool.h"

#include <algorithm>
#include <array>
#include <new>

namespace crowdrig {

namespace {

constexpr size_t MIN_CLASS_SHIFT = 6;  // 64 bytes
constexpr size_t MAX_CLASS_SHIFT = 12; // 4 KiB; larger frames go to the heap
constexpr size_t CLASS_COUNT = MAX_CLASS_SHIFT - MIN_CLASS_SHIFT + 1;

struct FreeBlock {
    FreeBlock* next;
};

/// Blocks of one class come in slabs: the first of FIRST_SLAB_BYTES, then each as big as all made
/// before it, so a pool that keeps growing in play asks the heap less and less often. The first
/// holds the design battle's frames (about a thousand of 128 bytes); blocks are carved from a slab
/// only when wanted, so the untouched rest of it costs address space, not memory.
constexpr size_t FIRST_SLAB_BYTES = size_t{256} << 10;
/// Room at a slab's start for the link to the slab before it, keeping blocks 16-byte aligned.
constexpr size_t SLAB_HEADER = 16;

struct SizeClass {
    FreeBlock* free = nullptr;
    unsigned char* carve = nullptr; // the newest slab's next uncarved block
    unsigned char* carveEnd = nullptr;
    size_t made = 0;       // blocks the slabs hold so far
    void* slabs = nullptr; // every slab stays reachable, for the leak checker too
};

std::array<SizeClass, CLASS_COUNT>& Classes() {
    static std::array<SizeClass, CLASS_COUNT> classes{};
    return classes;
}

size_t ClassOf(size_t size) {
    size_t shift = MIN_CLASS_SHIFT;
    while ((size_t{1} << shift) < size) {
        ++shift;
    }
    return shift - MIN_CLASS_SHIFT;
}

void AddSlab(SizeClass& sizeClass, size_t blockSize) {
    const size_t count = std::max(FIRST_SLAB_BYTES / blockSize, sizeClass.made);
    auto* slab = static_cast<unsigned char*>(::operator new(SLAB_HEADER + count * blockSize));
    *reinterpret_cast<void**>(slab) = sizeClass.slabs;
    sizeClass.slabs = slab;
    sizeClass.carve = slab + SLAB_HEADER;
    sizeClass.carveEnd = sizeClass.carve + count * blockSize;
    sizeClass.made += count;
}

} // namespace

void* FramePool::Allocate(size_t size) {
    const size_t cls = ClassOf(size);
    if (cls >= CLASS_COUNT) {
        return ::operator new(size);
    }
    SizeClass& sizeClass = Classes()[cls];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    const size_t blockSize = size_t{1} << (cls + MIN_CLASS_SHIFT);
    if (sizeClass.carve == sizeClass.carveEnd) {
        AddSlab(sizeClass, blockSize);
    }
    void* block = sizeClass.carve;
    sizeClass.carve += blockSize;
    return block;
}

void FramePool::Free(void* block, size_t size) {
    const size_t cls = ClassOf(size);
    if (cls >= CLASS_COUNT) {
        ::operator delete(block);
        return;
    }
    auto* freeBlock = static_cast<FreeBlock*>(block);
    SizeClass& sizeClass = Classes()[cls];
    freeBlock->next = sizeClass.free;
    sizeClass.free = freeBlock;
}

} // namespace crowdrig

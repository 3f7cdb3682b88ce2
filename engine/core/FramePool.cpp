#include "engine/core/FramePool.h"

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

std::array<FreeBlock*, CLASS_COUNT>& FreeLists() {
    static std::array<FreeBlock*, CLASS_COUNT> lists{};
    return lists;
}

size_t ClassOf(size_t size) {
    size_t shift = MIN_CLASS_SHIFT;
    while ((size_t{1} << shift) < size) {
        ++shift;
    }
    return shift - MIN_CLASS_SHIFT;
}

} // namespace

void* FramePool::Allocate(size_t size) {
    const size_t cls = ClassOf(size);
    if (cls >= CLASS_COUNT) {
        return ::operator new(size);
    }
    FreeBlock*& head = FreeLists()[cls];
    if (head != nullptr) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return ::operator new (size_t{1} << (cls + MIN_CLASS_SHIFT));
}

void FramePool::Free(void* block, size_t size) {
    const size_t cls = ClassOf(size);
    if (cls >= CLASS_COUNT) {
        ::operator delete(block);
        return;
    }
    auto* freeBlock = static_cast<FreeBlock*>(block);
    freeBlock->next = FreeLists()[cls];
    FreeLists()[cls] = freeBlock;
}

} // namespace crowdrig

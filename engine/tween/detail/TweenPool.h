#pragma once
#include "engine/tween/TweenHandle.h"
#include "engine/tween/detail/TweenRecord.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace crowdrig::detail {

/// Slot table of tween records with generations. Records never move (callbacks may create
/// tweens while one is running), and freed slots wait until the system says it is safe to
/// reuse them, so a callback is never overwritten while it runs. Records come in blocks made
/// whole, and the free lists make room for every slot when a block comes: a burst of tweens (a
/// crowd dying at once) asks the heap once per block, and never in a frame the blocks cover.
class TweenPool final {
public:
    TweenHandle Acquire();
    /// The record behind a live handle, or null.
    TweenRecord* Find(TweenHandle handle);
    const TweenRecord* Find(TweenHandle handle) const;
    TweenRecord& At(uint32_t slot) { return _blocks[slot / BLOCK][slot % BLOCK]; }
    const TweenRecord& At(uint32_t slot) const { return _blocks[slot / BLOCK][slot % BLOCK]; }
    TweenHandle HandleOf(uint32_t slot) const { return {slot, At(slot).generation}; }
    /// Ends the record now (its handle reads dead); the slot is reused after Recycle.
    void Release(uint32_t slot);
    /// Makes released slots reusable and drops what their callbacks captured.
    void Recycle();
    size_t LiveCount() const { return _used - _free.size() - _released.size(); }
    /// Slots made so far, used or not.
    size_t Capacity() const { return _blocks.size() * BLOCK; }

    /// Records per block.
    static constexpr size_t BLOCK = 128;

private:
    std::vector<std::unique_ptr<TweenRecord[]>> _blocks;
    size_t _used = 0; // slots handed out at least once
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _released;
};

} // namespace crowdrig::detail

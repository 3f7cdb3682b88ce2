#pragma once
#include "engine/tween/TweenHandle.h"
#include "engine/tween/detail/TweenRecord.h"

#include <deque>
#include <vector>

namespace crowdrig::detail {

/// Slot table of tween records with generations. Records never move (callbacks may create
/// tweens while one is running), and freed slots wait until the system says it is safe to
/// reuse them, so a callback is never overwritten while it runs.
class TweenPool final {
public:
    TweenHandle Acquire();
    /// The record behind a live handle, or null.
    TweenRecord* Find(TweenHandle handle);
    const TweenRecord* Find(TweenHandle handle) const;
    TweenRecord& At(uint32_t slot) { return _records[slot]; }
    TweenHandle HandleOf(uint32_t slot) const { return {slot, _records[slot].generation}; }
    /// Ends the record now (its handle reads dead); the slot is reused after Recycle.
    void Release(uint32_t slot);
    /// Makes released slots reusable and drops what their callbacks captured.
    void Recycle();
    size_t LiveCount() const { return _records.size() - _free.size() - _released.size(); }

private:
    std::deque<TweenRecord> _records;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _released;
};

} // namespace crowdrig::detail

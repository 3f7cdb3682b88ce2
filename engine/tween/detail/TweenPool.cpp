/*
 * Hands out record slots, reused ones first, and tells live handles from stale ones by a
 * generation that changes on each release. A slot passes from Acquire to Release, waits in the
 * released list, and gets back to the free list only through Recycle.
 */
#include "engine/tween/detail/TweenPool.h"

namespace crowdrig::detail {

TweenHandle TweenPool::Acquire() {
    uint32_t slot;
    if (_free.empty()) {
        if (_used == Capacity()) {
            _blocks.push_back(std::make_unique<TweenRecord[]>(BLOCK));
            _free.reserve(Capacity());
            _released.reserve(Capacity());
        }
        slot = static_cast<uint32_t>(_used++);
    } else {
        slot = _free.back();
        _free.pop_back();
    }
    TweenRecord& r = At(slot);
    const uint32_t generation = r.generation;
    // Reset every field but keep the vectors' storage.
    std::vector<Vec3> points = std::move(r.pathPoints);
    std::vector<SequenceItem> items = std::move(r.items);
    std::vector<SequenceCallback> callbacks = std::move(r.callbacks);
    PathTrack path = std::move(r.path);
    points.clear();
    items.clear();
    callbacks.clear();
    path.Clear();
    r = TweenRecord{};
    // The blank record is back at generation 1, which could bring old handles to life, so the
    // slot's own count is restored.
    r.generation = generation;
    r.pathPoints = std::move(points);
    r.items = std::move(items);
    r.callbacks = std::move(callbacks);
    r.path = std::move(path);
    r.inUse = true;
    return {slot, generation};
}

TweenRecord* TweenPool::Find(TweenHandle handle) {
    // No live record has generation 0, and the index test keeps At from reaching into a block that
    // may not exist.
    if (handle.generation == 0 || handle.index >= _used) {
        return nullptr;
    }
    TweenRecord& r = At(handle.index);
    return r.inUse && r.generation == handle.generation ? &r : nullptr;
}

const TweenRecord* TweenPool::Find(TweenHandle handle) const {
    return const_cast<TweenPool*>(this)->Find(handle);
}

void TweenPool::Release(uint32_t slot) {
    TweenRecord& r = At(slot);
    // A second release must do nothing, or the slot would be listed twice and later given to two
    // tweens.
    if (!r.inUse) {
        return;
    }
    r.inUse = false;
    if (++r.generation == 0) {
        r.generation = 1;
    }
    _released.push_back(slot);
}

void TweenPool::Recycle() {
    for (uint32_t slot : _released) {
        TweenRecord& r = At(slot);
        // Callbacks are emptied here and not in Release, because a release can come from inside
        // one of them and would destroy its captures while it runs.
        r.onStart = nullptr;
        r.onUpdate = nullptr;
        r.onComplete = nullptr;
        r.property.Clear();
        for (SequenceCallback& c : r.callbacks) {
            c.action = nullptr;
        }
        _free.push_back(slot);
    }
    _released.clear();
}

} // namespace crowdrig::detail

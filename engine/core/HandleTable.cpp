/*
 * Hands out slots for live objects and takes them back, reusing freed ones under a new generation.
 */
#include "engine/core/HandleTable.h"

#include <cassert>

namespace crowdrig {

HandleTable::Id HandleTable::Add(Object* object) {
    uint32_t index = 0;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.push_back({});
    }
    Slot& slot = _slots[index];
    slot.object = object;
    // A slot's first use gives 1, and a wrapped count skips 0, which Get treats as no object.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    return {index, slot.generation};
}

void HandleTable::Remove(Id id) {
    assert(Get(id) != nullptr && "removing a handle that is not live");
    _slots[id.index].object = nullptr;
    _free.push_back(id.index);
}

} // namespace crowdrig

/*
 * Adds pairs to the table that Find probes and empties or enlarges it; Grow puts the live pairs
 * back through Add, as each slot number depends on the table's size.
 */
#include "engine/render/detail/BatchIndex.h"

#include <bit>
#include <utility>

namespace crowdrig {
namespace {

constexpr size_t FIRST_SLOTS = 64;

} // namespace

void BatchIndex::Add(const Mesh* mesh, const Material* material, uint32_t group) {
    // Runs before the mask is taken, since an empty table has no slots: 64 slots hold 16 pairs and
    // the 17th makes them 128.
    if ((_used + 1) * 4 > _slots.size()) {
        Grow();
    }
    const size_t mask = _slots.size() - 1;
    size_t i = Home(mesh, material);
    while (_slots[i].group != NONE) {
        i = (i + 1) & mask;
    }
    _slots[i] = {mesh, material, group};
    ++_used;
}

void BatchIndex::Clear() {
    for (Slot& slot : _slots) {
        slot = {};
    }
    _used = 0;
}

void BatchIndex::Grow() {
    std::vector<Slot> old(_slots.empty() ? FIRST_SLOTS : _slots.size() * 2);
    std::swap(old, _slots);
    // 64 slots give a shift of 58, so Home yields 0 to 63.
    _shift = 64 - static_cast<unsigned>(std::countr_zero(_slots.size()));
    _used = 0;
    for (const Slot& slot : old) {
        if (slot.group != NONE) {
            Add(slot.mesh, slot.material, slot.group);
        }
    }
}

} // namespace crowdrig

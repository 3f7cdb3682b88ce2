/*
 * Keeps boxes in a hashed grid of cells. Place gives an id one entry in each cell its box covers,
 * and every entry hangs in two lists, its cell's and its id's; _table leads from a cell's key to
 * its index in _cells. Remove frees the entries but leaves emptied cells behind, so Place calls
 * Pack to rebuild the grid once too many have gathered.
 */
#include "engine/physics/detail/UniformGrid.h"

#include <algorithm>

namespace crowdrig::detail {

// Each axis keeps its low 21 bits, so coordinates from -1048576 to 1048575 stay distinct; -1 is
// stored as 2097151.
uint64_t UniformGrid::Key(int32_t x, int32_t y, int32_t z) {
    constexpr uint64_t MASK = (1u << 21) - 1;
    return ((static_cast<uint64_t>(x) & MASK) << 42) | ((static_cast<uint64_t>(y) & MASK) << 21) |
           (static_cast<uint64_t>(z) & MASK);
}

// Callers use the low bits of the hash, and multiplying carries upwards only, so the shifts bring
// the high bits, where x sits, down.
uint32_t UniformGrid::Hash(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<uint32_t>(key);
}

void UniformGrid::Place(uint32_t id, uint32_t owner, uint32_t layer, const Aabb& box) {
    int32_t lo[3];
    int32_t hi[3];
    CellRange(box, lo, hi);
    Place(id, owner, layer, box, lo, hi);
}

void UniformGrid::Place(uint32_t id, uint32_t owner, uint32_t layer, const Aabb& box, const int32_t lo[3],
                        const int32_t hi[3]) {
    if (id >= _items.size()) {
        _items.resize(id + 1);
    }
    Item& item = _items[id];
    item.bounds = box;
    if (item.placed && item.owner == owner && item.layer == layer && std::equal(lo, lo + 3, item.lo) &&
        std::equal(hi, hi + 3, item.hi)) {
        // The same cells: only the copies of its bounds move.
        for (uint32_t e = item.first; e != NONE; e = _entries[e].nextOfId) {
            _entries[e].bounds = box;
        }
        return;
    }
    // Has to come before the item is marked as placed: Remove clears that mark and empties the
    // id's list, which Insert then builds afresh.
    Remove(id);
    std::copy(lo, lo + 3, item.lo);
    std::copy(hi, hi + 3, item.hi);
    item.owner = owner;
    item.layer = layer;
    item.placed = true;
    if (_cells.size() >= _liveEntries * 2 + SPARE_CELLS) {
        Pack(); // puts this id in as well
        return;
    }
    // Room for as many cells as may be made before the next pack, so running over new ground
    // allocates nothing between packs.
    const auto covered = static_cast<size_t>(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
    const size_t room = (_liveEntries + covered) * 2 + SPARE_CELLS + covered;
    if (_cells.capacity() < room) {
        Reserve(room * 2);
    }
    Insert(id);
}

void UniformGrid::KeepRoomFor(size_t ids) {
    if (_items.size() < ids) {
        _items.resize(ids);
    }
    _entries.reserve(ids * CELLS_PER_ID);
    _freeEntries.reserve(ids * CELLS_PER_ID);
    // As Place asks: cells may reach twice the entries and the spare ones before a pack.
    const size_t room = ids * CELLS_PER_ID * 2 + SPARE_CELLS;
    if (_cells.capacity() < room) {
        Reserve(room * 2);
    }
}

void UniformGrid::Reserve(size_t cells) {
    _cells.reserve(cells);
    _used.reserve(cells);
    size_t size = _table.empty() ? 1024 : _table.size();
    // At two slots per cell the table stays at most half full, and the reserved cells fit without
    // a rehash: 3000 cells need 6000 slots, so 1024 doubles up to 8192.
    while (size < cells * 2) {
        size *= 2;
    }
    if (size > _table.size()) {
        Rehash(size);
    }
}

void UniformGrid::Insert(uint32_t id) {
    Item& item = _items[id];
    // The content bounds hold the item's cells and one more around them, so moves within its
    // cells need not widen them.
    for (int axis = 0; axis < 3; ++axis) {
        _bounds.min[axis] = std::min(_bounds.min[axis], CellStart(axis, item.lo[axis] - 1));
        _bounds.max[axis] = std::max(_bounds.max[axis], CellStart(axis, item.hi[axis] + 2));
    }
    for (int32_t x = item.lo[0]; x <= item.hi[0]; ++x) {
        for (int32_t y = item.lo[1]; y <= item.hi[1]; ++y) {
            for (int32_t z = item.lo[2]; z <= item.hi[2]; ++z) {
                // This may grow _cells, and a new entry may grow _entries, so references into both
                // are taken after these steps.
                const uint32_t cellIndex = FindOrAdd(x, y, z);
                uint32_t e;
                if (_freeEntries.empty()) {
                    e = static_cast<uint32_t>(_entries.size());
                    _entries.emplace_back();
                    // Leaves room to free every entry, so that Remove does not allocate.
                    _freeEntries.reserve(_entries.capacity());
                } else {
                    e = _freeEntries.back();
                    _freeEntries.pop_back();
                }
                Cell& cell = _cells[cellIndex];
                Entry& entry = _entries[e];
                // One bit for each axis on which this cell is above the item's lowest: with lo (4,
                // 7, 0), cell (5, 7, 1) gives 1 | 4 = 5, and the lowest cell gives 0.
                const auto aboveLow = static_cast<uint8_t>(
                    (x > item.lo[0] ? 1 : 0) | (y > item.lo[1] ? 2 : 0) | (z > item.lo[2] ? 4 : 0));
                entry = {item.bounds, id,        item.owner, cell.first, item.layer,
                         NONE,        cellIndex, item.first, aboveLow};
                if (cell.first != NONE) {
                    _entries[cell.first].prev = e;
                }
                cell.first = e;
                item.first = e;
                ++_liveEntries;
            }
        }
    }
}

void UniformGrid::Remove(uint32_t id) {
    if (!Contains(id)) {
        return;
    }
    Item& item = _items[id];
    for (uint32_t e = item.first; e != NONE;) {
        Entry& entry = _entries[e];
        if (entry.prev != NONE) {
            _entries[entry.prev].next = entry.next;
        } else {
            _cells[entry.cell].first = entry.next;
        }
        if (entry.next != NONE) {
            _entries[entry.next].prev = entry.prev;
        }
        _freeEntries.push_back(e);
        --_liveEntries;
        // Freeing leaves the entry's fields intact, so its link to the id's next entry can still
        // be read.
        e = entry.nextOfId;
    }
    item.first = NONE;
    item.placed = false;
}

void UniformGrid::Pack() {
    // Clears the filled slots alone rather than the whole table, and so must run before _used is
    // emptied.
    for (uint32_t slot : _used) {
        _table[slot] = 0;
    }
    _used.clear();
    _cells.clear();
    _entries.clear();
    _freeEntries.clear();
    _liveEntries = 0;
    _bounds = {Vec3(INFINITY), Vec3(-INFINITY)};
    for (uint32_t id = 0; id < _items.size(); ++id) {
        if (_items[id].placed) {
            // The old list names entries that were just dropped.
            _items[id].first = NONE;
            Insert(id);
        }
    }
}

uint32_t UniformGrid::Find(int32_t x, int32_t y, int32_t z) const {
    if (_table.empty()) {
        return NONE;
    }
    const uint64_t key = Key(x, y, z);
    const uint32_t mask = static_cast<uint32_t>(_table.size() - 1);
    // Ends at the key or at a free slot, and a table at most half full has free slots. Cells leave
    // the table all together in Pack, not singly, so a free slot proves the key absent.
    for (uint32_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
        const uint32_t stored = _table[slot];
        if (stored == 0) {
            return NONE;
        }
        if (_cells[stored - 1].key == key) {
            return stored - 1;
        }
    }
}

uint32_t UniformGrid::FindOrAdd(int32_t x, int32_t y, int32_t z) {
    // Done before the slot is worked out, as growing changes the mask. With 1024 slots and 512
    // cells, 513 * 2 = 1026 is too many, so the table doubles.
    if ((_cells.size() + 1) * 2 > _table.size()) {
        Rehash(_table.empty() ? 1024 : _table.size() * 2);
    }
    const uint64_t key = Key(x, y, z);
    const uint32_t mask = static_cast<uint32_t>(_table.size() - 1);
    for (uint32_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
        const uint32_t stored = _table[slot];
        if (stored == 0) {
            _cells.push_back({key, x, y, z, NONE});
            // The size after the push is the cell's index plus one, which keeps 0 for free slots.
            _table[slot] = static_cast<uint32_t>(_cells.size());
            _used.push_back(slot);
            return static_cast<uint32_t>(_cells.size() - 1);
        }
        if (_cells[stored - 1].key == key) {
            return stored - 1;
        }
    }
}

// The size must be a power of two, since slots come from masking. Cells keep their indices, so the
// entries naming them stay valid.
void UniformGrid::Rehash(size_t size) {
    _table.assign(size, 0);
    _used.clear();
    _used.reserve(size / 2);
    const uint32_t mask = static_cast<uint32_t>(size - 1);
    for (uint32_t i = 0; i < _cells.size(); ++i) {
        uint32_t slot = Hash(_cells[i].key) & mask;
        while (_table[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        _table[slot] = i + 1;
        _used.push_back(slot);
    }
}

} // namespace crowdrig::detail

#include "engine/physics/detail/UniformGrid.h"

namespace crowdrig::detail {

uint64_t UniformGrid::Key(int32_t x, int32_t y, int32_t z) {
    constexpr uint64_t MASK = (1u << 21) - 1;
    return ((static_cast<uint64_t>(x) & MASK) << 42) | ((static_cast<uint64_t>(y) & MASK) << 21) |
           (static_cast<uint64_t>(z) & MASK);
}

uint32_t UniformGrid::Hash(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<uint32_t>(key);
}

void UniformGrid::Clear() {
    for (uint32_t slot : _used) {
        _table[slot] = 0;
    }
    _used.clear();
    _cells.clear();
    _entries.clear();
    _bounds = {Vec3(INFINITY), Vec3(-INFINITY)};
}

void UniformGrid::CellRange(const Aabb& box, int32_t lo[3], int32_t hi[3]) const {
    for (int i = 0; i < 3; ++i) {
        lo[i] = CellCoord(box.min, i);
        hi[i] = CellCoord(box.max, i);
    }
}

void UniformGrid::Insert(uint32_t id, uint32_t owner, uint32_t layer, const Aabb& box) {
    _bounds.min = glm::min(_bounds.min, box.min);
    _bounds.max = glm::max(_bounds.max, box.max);
    int32_t lo[3];
    int32_t hi[3];
    CellRange(box, lo, hi);
    for (int32_t x = lo[0]; x <= hi[0]; ++x) {
        for (int32_t y = lo[1]; y <= hi[1]; ++y) {
            for (int32_t z = lo[2]; z <= hi[2]; ++z) {
                Cell& cell = _cells[FindOrAdd(x, y, z)];
                _entries.push_back({box, id, owner, cell.first, layer});
                cell.first = static_cast<uint32_t>(_entries.size() - 1);
            }
        }
    }
}

uint32_t UniformGrid::Find(int32_t x, int32_t y, int32_t z) const {
    if (_table.empty()) {
        return NONE;
    }
    const uint64_t key = Key(x, y, z);
    const uint32_t mask = static_cast<uint32_t>(_table.size() - 1);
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
    if ((_cells.size() + 1) * 2 > _table.size()) {
        Grow();
    }
    const uint64_t key = Key(x, y, z);
    const uint32_t mask = static_cast<uint32_t>(_table.size() - 1);
    for (uint32_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
        const uint32_t stored = _table[slot];
        if (stored == 0) {
            _cells.push_back({key, x, y, z, NONE});
            _table[slot] = static_cast<uint32_t>(_cells.size());
            _used.push_back(slot);
            return static_cast<uint32_t>(_cells.size() - 1);
        }
        if (_cells[stored - 1].key == key) {
            return stored - 1;
        }
    }
}

void UniformGrid::Grow() {
    const size_t size = _table.empty() ? 1024 : _table.size() * 2;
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

#pragma once
#include "engine/physics/detail/WorldShape.h"

#include <cstdint>
#include <vector>

namespace crowdrig::detail {

/// A hashed uniform grid of ids, rebuilt from scratch whenever its contents move. Its arrays are
/// kept between rebuilds, so a warm grid allocates nothing.
class UniformGrid final {
public:
    static constexpr uint32_t NONE = UINT32_MAX;

    struct Cell {
        uint64_t key = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 0;
        uint32_t first = NONE; // entry list
    };
    /// One id in one cell, with a copy of its bounds, owner and layer so pair tests stay in cache.
    struct Entry {
        Aabb bounds;
        uint32_t id = 0;
        uint32_t owner = NONE;
        uint32_t next = NONE;
        uint32_t layer = 0;
    };

    /// Cells are `cellSize` wide and `cellHeight` tall: the field is mostly flat.
    UniformGrid(float cellSize, float cellHeight)
        : _cellSize(cellSize), _inverseCell(1.0f / cellSize), _inverseHeight(1.0f / cellHeight) {}

    float CellSize() const { return _cellSize; }
    void Clear();
    /// Cells an AABB covers along each axis.
    void CellRange(const Aabb& box, int32_t lo[3], int32_t hi[3]) const;
    /// Puts `id` in every cell the box covers.
    void Insert(uint32_t id, uint32_t owner, uint32_t layer, const Aabb& box);

    const std::vector<Cell>& Cells() const { return _cells; }
    const std::vector<Entry>& Entries() const { return _entries; }
    /// The cell index at integer coordinates, or NONE when empty.
    uint32_t Find(int32_t x, int32_t y, int32_t z) const;
    int32_t CellCoord(float v) const { return Floor(v * _inverseCell); }
    int32_t CellCoord(const Vec3& p, int axis) const {
        return Floor(p[axis] * (axis == 1 ? _inverseHeight : _inverseCell));
    }
    float CellExtent(int axis) const { return axis == 1 ? 1.0f / _inverseHeight : _cellSize; }
    /// Bounds of everything inserted since the last clear.
    const Aabb& ContentBounds() const { return _bounds; }
    bool Empty() const { return _cells.empty(); }

private:
    static int32_t Floor(float v) {
        const auto i = static_cast<int32_t>(v);
        return i - (v < static_cast<float>(i) ? 1 : 0);
    }
    static uint64_t Key(int32_t x, int32_t y, int32_t z);
    static uint32_t Hash(uint64_t key);
    uint32_t FindOrAdd(int32_t x, int32_t y, int32_t z);
    void Grow();

    float _cellSize;
    float _inverseCell;
    float _inverseHeight;
    std::vector<Cell> _cells;
    std::vector<Entry> _entries;
    std::vector<uint32_t> _table; // open addressing: cell index + 1, 0 for empty
    std::vector<uint32_t> _used;  // table slots to clear on the next rebuild
    Aabb _bounds;
};

} // namespace crowdrig::detail

#pragma once
#include "engine/physics/detail/WorldShape.h"

#include <cstdint>
#include <vector>

namespace crowdrig::detail {

/// A hashed uniform grid of ids, kept up to date as they move: an id's entries are only moved
/// when it changes cells, so a crowd running across the field costs a bounds copy per step, not
/// a rebuild. Cells left empty stay until there are many of them, then the grid packs itself.
/// Its arrays are kept, so a warm grid allocates nothing.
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
        uint32_t prev = NONE; // in the cell's list
        uint32_t cell = NONE;
        uint32_t nextOfId = NONE; // the id's other entries
        /// Bit k: this cell lies above the id's lowest cell on axis k. A pair of ids covering
        /// several cells is met in the cell at the low corner of their overlap only, which is
        /// where no axis has the bit set for both.
        uint8_t aboveLow = 0;
    };

    /// Cells are `cellSize` wide and `cellHeight` tall: the field is mostly flat. A floor of cells
    /// is centred on y = 0, so what stands or lies on the ground sits in one floor, not in the two
    /// either side of it.
    UniformGrid(float cellSize, float cellHeight)
        : _cellSize(cellSize), _cellHeight(cellHeight), _inverseCell(1.0f / cellSize),
          _inverseHeight(1.0f / cellHeight) {}

    float CellSize() const { return _cellSize; }
    /// Cells an AABB covers along each axis (every placement asks: written out, no axis test).
    void CellRange(const Aabb& box, int32_t lo[3], int32_t hi[3]) const {
        lo[0] = Floor(box.min.x * _inverseCell);
        lo[1] = Floor(box.min.y * _inverseHeight + 0.5f);
        lo[2] = Floor(box.min.z * _inverseCell);
        hi[0] = Floor(box.max.x * _inverseCell);
        hi[1] = Floor(box.max.y * _inverseHeight + 0.5f);
        hi[2] = Floor(box.max.z * _inverseCell);
    }
    /// Puts `id` in every cell the box covers, or moves it there from where it was.
    void Place(uint32_t id, uint32_t owner, uint32_t layer, const Aabb& box);
    /// The same, with the box's cell range already known.
    void Place(uint32_t id, uint32_t owner, uint32_t layer, const Aabb& box, const int32_t lo[3],
               const int32_t hi[3]);
    /// Takes `id` out of the grid (nothing when it is not in).
    void Remove(uint32_t id);
    /// Makes room for ids below `ids` and the entries and cells they are likely to cover, the cells
    /// taken twice over when they grow, so that ids coming and going in play (strike volumes
    /// switched on, corpses let go) allocate nothing.
    void KeepRoomFor(size_t ids);
    bool Contains(uint32_t id) const { return id < _items.size() && _items[id].placed; }

    /// Every cell made since the grid last packed itself; some may be empty.
    const std::vector<Cell>& Cells() const { return _cells; }
    const std::vector<Entry>& Entries() const { return _entries; }
    /// Walks the entries of every cell `box` covers, cell by cell. `visit(entry, aboveLow)` gets
    /// the cell's bits above the box's lowest cell, as in Entry::aboveLow, and ends the walk by
    /// returning true; the result says whether it did.
    template <class Visit> bool VisitCells(const Aabb& box, Visit&& visit) const {
        int32_t lo[3];
        int32_t hi[3];
        CellRange(box, lo, hi);
        for (int32_t x = lo[0]; x <= hi[0]; ++x) {
            for (int32_t y = lo[1]; y <= hi[1]; ++y) {
                for (int32_t z = lo[2]; z <= hi[2]; ++z) {
                    const uint32_t cell = Find(x, y, z);
                    if (cell == NONE) {
                        continue;
                    }
                    const auto aboveLow =
                        static_cast<uint8_t>((x > lo[0] ? 1 : 0) | (y > lo[1] ? 2 : 0) | (z > lo[2] ? 4 : 0));
                    for (uint32_t e = _cells[cell].first; e != NONE; e = _entries[e].next) {
                        if (visit(_entries[e], aboveLow)) {
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }
    /// The cell index at integer coordinates, or NONE when there is none.
    uint32_t Find(int32_t x, int32_t y, int32_t z) const;
    int32_t CellCoord(const Vec3& p, int axis) const {
        return axis == 1 ? Floor(p.y * _inverseHeight + 0.5f) : Floor(p[axis] * _inverseCell);
    }
    float CellExtent(int axis) const { return axis == 1 ? _cellHeight : _cellSize; }
    /// Where the cells numbered `c` along `axis` begin.
    float CellStart(int axis, int32_t c) const {
        return axis == 1 ? (static_cast<float>(c) - 0.5f) * _cellHeight : static_cast<float>(c) * _cellSize;
    }
    /// Holds the cells (and one more around them) of every box placed since the grid last packed.
    const Aabb& ContentBounds() const { return _bounds; }
    bool Empty() const { return _liveEntries == 0; }

private:
    /// Where one id is: its cell range and its first entry.
    struct Item {
        Aabb bounds;
        int32_t lo[3] = {0, 0, 0};
        int32_t hi[3] = {0, 0, 0};
        uint32_t owner = NONE;
        uint32_t layer = 0;
        uint32_t first = NONE;
        bool placed = false;
    };
    /// Cells may outnumber entries by this many before the grid packs itself.
    static constexpr size_t SPARE_CELLS = 1024;
    /// Cells an id is taken to cover when room is kept for ids: most cover one to four.
    static constexpr size_t CELLS_PER_ID = 4;

    static int32_t Floor(float v) {
        const auto i = static_cast<int32_t>(v);
        return i - (v < static_cast<float>(i) ? 1 : 0);
    }
    static uint64_t Key(int32_t x, int32_t y, int32_t z);
    static uint32_t Hash(uint64_t key);
    void Insert(uint32_t id);
    uint32_t FindOrAdd(int32_t x, int32_t y, int32_t z);
    /// Room for this many cells without allocating.
    void Reserve(size_t cells);
    /// A hash table of `size` slots (a power of two) for the cells there are.
    void Rehash(size_t size);
    /// Drops the empty cells: every id is put in again, in id order.
    void Pack();

    float _cellSize;
    float _cellHeight;
    float _inverseCell;
    float _inverseHeight;
    std::vector<Cell> _cells;
    std::vector<Entry> _entries;
    std::vector<uint32_t> _freeEntries;
    std::vector<Item> _items; // by id
    size_t _liveEntries = 0;
    std::vector<uint32_t> _table; // open addressing: cell index + 1, 0 for empty
    std::vector<uint32_t> _used;  // table slots to clear when packing
    Aabb _bounds{Vec3(INFINITY), Vec3(-INFINITY)};
};

} // namespace crowdrig::detail

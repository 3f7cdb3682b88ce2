#include "engine/physics/detail/UniformGrid.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace crowdrig::test {
namespace {

using detail::Aabb;
using detail::UniformGrid;
using CellIds = std::map<std::tuple<int32_t, int32_t, int32_t>, std::multiset<uint32_t>>;

Aabb Box(const Vec3& centre, float half) {
    return {centre - Vec3(half), centre + Vec3(half)};
}

/// What each non-empty cell holds, read through the grid's own lists (and checked against Find).
CellIds Contents(const UniformGrid& grid) {
    CellIds out;
    for (const UniformGrid::Cell& cell : grid.Cells()) {
        EXPECT_EQ(&grid.Cells()[grid.Find(cell.x, cell.y, cell.z)], &cell);
        for (uint32_t e = cell.first; e != UniformGrid::NONE; e = grid.Entries()[e].next) {
            out[{cell.x, cell.y, cell.z}].insert(grid.Entries()[e].id);
        }
    }
    return out;
}

/// What a grid made afresh from these boxes holds.
CellIds Expected(const UniformGrid& grid, const std::map<uint32_t, Aabb>& boxes) {
    CellIds out;
    for (const auto& [id, box] : boxes) {
        int32_t lo[3];
        int32_t hi[3];
        grid.CellRange(box, lo, hi);
        for (int32_t x = lo[0]; x <= hi[0]; ++x) {
            for (int32_t y = lo[1]; y <= hi[1]; ++y) {
                for (int32_t z = lo[2]; z <= hi[2]; ++z) {
                    out[{x, y, z}].insert(id);
                }
            }
        }
    }
    return out;
}

// Moving within a cell, across cell borders, growing over several cells, leaving and coming back:
// after each change the grid holds exactly what a grid built afresh would, with current bounds.
TEST(UniformGridTest, FollowsEveryMoveAsIfBuiltAfresh) {
    struct Change {
        uint32_t id;
        Vec3 centre;
        float half; // negative: removed
    };
    const Change changes[] = {
        {0, {0.5f, 0, 0.5f}, 0.3f},
        {1, {0.7f, 0, 0.6f}, 0.3f},
        {2, {5, 0, 5}, 0.3f},
        {0, {0.9f, 0, 0.5f}, 0.3f}, // same cell, new bounds
        {1, {1.9f, 0, 0.6f}, 0.3f}, // now across the x = 2 border
        {1, {2.5f, 0, 0.6f}, 0.3f}, // over it
        {2, {5, 0, 5}, 2.5f},       // grows over many cells
        {0, {}, -1},                // leaves
        {3, {0.5f, 0, 0.5f}, 0.3f}, // another id where it was
        {0, {-3, 0, -3}, 0.3f},     // comes back elsewhere, below zero
        {2, {}, -1},
        {2, {-3.1f, 0, -3}, 0.2f},
    };
    UniformGrid grid(2.0f, 8.0f);
    std::map<uint32_t, Aabb> boxes;
    int step = 0;
    for (const Change& c : changes) {
        if (c.half < 0) {
            grid.Remove(c.id);
            boxes.erase(c.id);
        } else {
            grid.Place(c.id, UniformGrid::NONE, 0, Box(c.centre, c.half));
            boxes[c.id] = Box(c.centre, c.half);
        }
        EXPECT_EQ(Contents(grid), Expected(grid, boxes)) << "after change " << step;
        for (const UniformGrid::Cell& cell : grid.Cells()) {
            for (uint32_t e = cell.first; e != UniformGrid::NONE; e = grid.Entries()[e].next) {
                const UniformGrid::Entry& entry = grid.Entries()[e];
                EXPECT_EQ(entry.bounds.min, boxes[entry.id].min) << "stale bounds after change " << step;
                EXPECT_EQ(entry.bounds.max, boxes[entry.id].max) << "stale bounds after change " << step;
            }
        }
        ++step;
    }
    EXPECT_FALSE(grid.Contains(7));
    grid.Remove(7); // not in: nothing happens
}

// A collider running far across new ground leaves empty cells behind; the grid packs itself
// instead of keeping them all, and what it holds stays right.
TEST(UniformGridTest, PacksAwayTheCellsLeftBehind) {
    UniformGrid grid(2.0f, 8.0f);
    std::map<uint32_t, Aabb> boxes;
    boxes[0] = Box({0, 0, 0}, 1.5f);
    grid.Place(0, 4, 1, boxes[0]);
    for (int i = 0; i < 3000; ++i) {
        boxes[1] = Box({1.0f + 2.0f * static_cast<float>(i), 0, 1}, 0.3f);
        grid.Place(1, 5, 2, boxes[1]);
    }
    EXPECT_LT(grid.Cells().size(), 1500u);
    EXPECT_EQ(Contents(grid), Expected(grid, boxes));
    const Aabb& all = grid.ContentBounds();
    EXPECT_LE(all.min.x, boxes[0].min.x);
    EXPECT_GE(all.max.x, boxes[1].max.x);
}

} // namespace
} // namespace crowdrig::test

/*
 * Checks the placement planner's three strategies on small grids. Best is compared with an
 * exhaustive search, while Lone and Edge are held to exact parts, cells and rates. Each non-empty
 * plan is also replayed drop by drop, since a good total is worthless if a drop along the way
 * breaks the adjacency rule.
 */
#include "app/AutoplayPlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace crowdrig {
namespace {

/// Every cell of a grid `columns` wide and `rows` deep, the base in the middle of the first row.
struct Grid {
    std::vector<GridCoord> cells;
    GridCoord base;
};

Grid MakeGrid(int columns, int rows) {
    Grid grid;
    grid.base = {0, 0};
    for (int row = 0; row < rows; ++row) {
        // `columns` has to be odd for the grid to be as wide as asked: 3 gives columns -1 to 1,
        // and 5 gives -2 to 2. The base cell is left out, so a 3 by 3 grid offers 8 cells.
        for (int column = -columns / 2; column <= columns / 2; ++column) {
            if (!(column == 0 && row == 0)) {
                grid.cells.push_back({column, row});
            }
        }
    }
    return grid;
}

/// The highest total rate of any drop sequence the adjacency rule allows, by trying them all.
float BruteForceBest(const std::vector<VehiclePartsType>& supply, const Grid& grid, float baseRate) {
    float best = 0;
    std::vector<GridPlacement> placed;
    std::vector<GridCoord> occupied{grid.base};
    // Parts are tracked by index, not by type, so two cannons in one supply can both be placed.
    std::vector<bool> used(supply.size(), false);
    std::function<void()> grow = [&] {
        // The rate is taken at every depth, not just when the supply runs out, so a plan that
        // leaves parts unused can win. Four parts on 8 cells make at most 24 * 8 * 7 * 6 * 5 =
        // 40320 full sequences, which keeps the search affordable.
        best = std::max(best, PartsJoining::TotalFireRate(placed, baseRate, false));
        for (size_t part = 0; part < supply.size(); ++part) {
            if (used[part]) {
                continue;
            }
            for (const GridCoord& cell : grid.cells) {
                if (std::find(occupied.begin(), occupied.end(), cell) != occupied.end() ||
                    !PartsJoining::CanPlace(cell, occupied)) {
                    continue;
                }
                used[part] = true;
                placed.push_back({cell.column, cell.row, supply[part]});
                occupied.push_back(cell);
                grow();
                // Undone in step with the drop above, so the next cell is tried from the same
                // state.
                occupied.pop_back();
                placed.pop_back();
                used[part] = false;
            }
        }
    };
    grow();
    return best;
}

/// Replays the plan through the adjacency rule: every drop must be allowed when it is made.
void ExpectDropsAllowed(const PlannedPlacement& plan, const Grid& grid) {
    std::vector<GridCoord> occupied{grid.base};
    for (const GridCoord& cell : plan.cells) {
        EXPECT_TRUE(PartsJoining::CanPlace(cell, occupied)) << cell.column << "," << cell.row;
        occupied.push_back(cell);
    }
}

TEST(AutoplayPlanner, BestFindsTheHighestRateTheAdjacencyRuleAllows) {
    using T = VehiclePartsType;
    const std::vector<std::vector<VehiclePartsType>> supplies = {
        {T::Cannon, T::Multi_2, T::Add_1},
        {T::Cannon, T::Cannon, T::Multi_3, T::Add_1},
        {T::Add_1, T::Multi_5, T::Cannon, T::Multi_2},
    };
    const Grid grid = MakeGrid(3, 3);
    for (const auto& supply : supplies) {
        const PlannedPlacement plan =
            PlanPlacement(PlacementStrategy::Best, supply, grid.cells, grid.base, 2, false);
        // Only the rate is compared, so any of several layouts that tie for the best is accepted.
        EXPECT_FLOAT_EQ(plan.totalRate, BruteForceBest(supply, grid, 2)) << supply.size() << " parts";
        ExpectDropsAllowed(plan, grid);
    }
}

TEST(AutoplayPlanner, LonePlacesOneCannonNextToTheBaseAndNothingElse) {
    using T = VehiclePartsType;
    const Grid grid = MakeGrid(5, 4);
    const std::vector<VehiclePartsType> supply{T::Multi_5, T::Add_1, T::Cannon, T::Multi_2};
    const PlannedPlacement plan =
        PlanPlacement(PlacementStrategy::Lone, supply, grid.cells, grid.base, 2, false);
    ASSERT_EQ(plan.cells.size(), 1u);
    EXPECT_EQ(supply[plan.supplyIndices[0]], T::Cannon);
    ExpectDropsAllowed(plan, grid);
    EXPECT_FLOAT_EQ(plan.totalRate, 2);
    // Without a cannon in the supply, Lone places nothing at all.
    EXPECT_TRUE(
        PlanPlacement(PlacementStrategy::Lone, {T::Add_1}, grid.cells, grid.base, 2, false).cells.empty());
}

TEST(AutoplayPlanner, EdgeCarriesOneCannonToTheFarEndOfTheBasesRowOnTheWeakestParts) {
    using T = VehiclePartsType;
    const Grid grid = MakeGrid(5, 4); // the base in the middle of the back row: two cells either side
    const std::vector<VehiclePartsType> supply{T::Multi_3, T::Cannon, T::Multi_2, T::Add_1};
    const PlannedPlacement plan =
        PlanPlacement(PlacementStrategy::Edge, supply, grid.cells, grid.base, 2, false);
    // The row reaches two cells to either side of the base, so the cannon at the end needs one
    // carrier between: the cells are one and two columns away.
    ASSERT_EQ(plan.cells.size(), 2u);
    ExpectDropsAllowed(plan, grid);
    EXPECT_EQ(supply[plan.supplyIndices[0]], T::Add_1) << "the weakest part carries it";
    EXPECT_EQ(supply[plan.supplyIndices[1]], T::Cannon);
    EXPECT_EQ(std::abs(plan.cells[1].column - grid.base.column), 2) << "at the end of the row";
    EXPECT_EQ(plan.cells[1].row, grid.base.row);
    EXPECT_FLOAT_EQ(plan.totalRate, 3) << "2 + 1";
}

} // namespace
} // namespace crowdrig

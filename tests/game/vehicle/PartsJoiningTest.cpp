/*
 * Pins the fire rate arithmetic and the placement rule for vehicle parts on a grid, with plain
 * values and no world. Join reduces the neighbours of one cannon to a multiplier and an addition,
 * FireRate applies these to a base rate, and TotalFireRate does so for each cannon on the grid and
 * sums the results.
 */
#include "game/vehicle/PartsJoining.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crowdrig {
namespace {

using T = VehiclePartsType;

// Takes the values from the real rule table, so a change to a part's rule shows up in the tables
// below.
JoinedPart Of(T type) {
    const PartsTypeRule rule = PartsJoining::RuleOf(type);
    return {rule.multiplier, rule.calcType};
}

struct JoinCase {
    const char* intent;
    std::vector<T> neighbours;
    bool creative;
    float multiplier;
    float addition;
};

TEST(PartsJoining, CannonTakesTheProductOfMultipliersAndTheSumOfAdders) {
    // With no multiplier the product stays 1, and with no adder the sum stays 0. Creative mode
    // changes only the cannon without neighbours, whose multiplier becomes 0.
    const JoinCase cases[] = {
        {"lone cannon fires at its base rate", {}, false, 1, 0},
        {"creative lone cannon does not fire", {}, true, 0, 0},
        {"creative cannon with a neighbour joins as usual", {T::Multi_2}, true, 2, 0},
        {"x2, x3 and +1", {T::Multi_2, T::Multi_3, T::Add_1}, false, 6, 1},
        {"two adders", {T::Add_1, T::Add_1}, false, 1, 2},
        {"two x5", {T::Multi_5, T::Multi_5}, false, 25, 0},
        {"a neighbouring cannon counts as x1", {T::Cannon, T::Multi_3}, false, 3, 0},
        {"four sides, no upper limit", {T::Multi_5, T::Multi_5, T::Multi_5, T::Multi_5}, false, 625, 0},
    };
    for (const JoinCase& c : cases) {
        std::vector<JoinedPart> joined;
        for (T type : c.neighbours) {
            joined.push_back(Of(type));
        }
        const FireMultiplier m = PartsJoining::Join(joined, c.creative);
        EXPECT_FLOAT_EQ(m.multiplier, c.multiplier) << c.intent;
        EXPECT_FLOAT_EQ(m.addition, c.addition) << c.intent;
    }
    // Base 2, touched by x3 and +1: 2 x 3 + 1.
    const JoinedPart x3Add[] = {Of(T::Multi_3), Of(T::Add_1)};
    // The addition comes after the product; adding first would give (2 + 1) x 3 = 9.
    EXPECT_FLOAT_EQ(PartsJoining::FireRate(2, PartsJoining::Join(x3Add, false)), 7);
}

struct PlacementCase {
    const char* intent;
    std::vector<GridPlacement> placed;
    // The sum over all cannons at a base rate of 2.
    float total;
};

TEST(PartsJoining, OnlyDirectNeighboursOfEachCannonCount) {
    // A part counts once for each cannon it touches: the shared x3 gives 2 x 3 = 6 to both, 12 in
    // total. With x2 and +1 on opposite sides the cannon fires at 2 x 2 + 1 = 5.
    const PlacementCase cases[] = {
        {"lone cannon", {{0, 1, T::Cannon}}, 2},
        {"x5 behind an x2 does not reach the cannon",
         {{0, 1, T::Cannon}, {0, 2, T::Multi_2}, {0, 3, T::Multi_5}},
         4},
        {"a diagonal part does not touch", {{0, 1, T::Cannon}, {1, 2, T::Multi_5}}, 2},
        {"two cannons side by side each count the other as x1", {{0, 1, T::Cannon}, {1, 1, T::Cannon}}, 4},
        {"one x3 shared by two cannons", {{-1, 1, T::Cannon}, {0, 1, T::Multi_3}, {1, 1, T::Cannon}}, 12},
        {"cannon with x2 and +1 on opposite sides",
         {{0, 1, T::Cannon}, {0, 2, T::Multi_2}, {0, 0, T::Add_1}},
         5},
        {"no cannon, no rate", {{0, 1, T::Multi_5}, {0, 2, T::Add_1}}, 0},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_FLOAT_EQ(PartsJoining::TotalFireRate(c.placed, 2, false), c.total) << c.intent;
    }
    const GridPlacement lone[] = {{0, 1, T::Cannon}};
    EXPECT_FLOAT_EQ(PartsJoining::TotalFireRate(lone, 2, true), 0) << "creative lone cannon";
}

TEST(PartsJoining, CellTakesAPartOnlyWhenFreeAndNextToAnOccupiedCell) {
    const GridCoord base[] = {{0, 0}};
    EXPECT_TRUE(PartsJoining::CanPlace({0, 1}, base));
    EXPECT_TRUE(PartsJoining::CanPlace({-1, 0}, base));
    EXPECT_FALSE(PartsJoining::CanPlace({1, 1}, base)) << "diagonal";
    EXPECT_FALSE(PartsJoining::CanPlace({0, 2}, base)) << "two pitches away";
    EXPECT_FALSE(PartsJoining::CanPlace({0, 0}, base)) << "the base cell is occupied";
    // The caller passes the occupied cells each time. Cell (0, 2) was refused above and is
    // accepted now, because (0, 1) is taken and touches it.
    const GridCoord grown[] = {{0, 0}, {0, 1}};
    EXPECT_TRUE(PartsJoining::CanPlace({0, 2}, grown)) << "grows outward from a placed part";
    EXPECT_FALSE(PartsJoining::CanPlace({0, 1}, grown)) << "two parts never share a cell";
}

} // namespace
} // namespace crowdrig

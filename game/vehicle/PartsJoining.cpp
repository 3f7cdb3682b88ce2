/*
 * Works out cannon fire rates and legal cells from plain values, with no scene access. A part kind
 * maps to a value and a rule, a cannon's neighbours fold into one multiplier and one addition, and
 * the rate follows from those two. TotalFireRate chains these steps for each cannon of a
 * placement, while CanPlace answers separately from occupied coordinates.
 */
#include "game/vehicle/PartsJoining.h"

#include <algorithm>
#include <cstdlib>

namespace crowdrig {

PartsTypeRule PartsJoining::RuleOf(VehiclePartsType type) {
    switch (type) {
    case VehiclePartsType::Add_1:
        return {1, MultiplierCalcType::Addition};
    case VehiclePartsType::Multi_2:
        return {2, MultiplierCalcType::Multiplication};
    case VehiclePartsType::Multi_3:
        return {3, MultiplierCalcType::Multiplication};
    case VehiclePartsType::Multi_5:
        return {5, MultiplierCalcType::Multiplication};
    case VehiclePartsType::Cannon:
        return {1, MultiplierCalcType::Multiplication};
    }
    return {1, MultiplierCalcType::Multiplication};
}

// Products and sums are kept apart, so the order of the neighbours does not matter. Neighbours x2,
// x3 and +1 give multiplier 6 and addition 1, which turns a base rate of 2 into 2 * 6 + 1 = 13.
FireMultiplier PartsJoining::Join(std::span<const JoinedPart> neighbours, bool isCreative) {
    if (isCreative && neighbours.empty()) {
        return {0, 0};
    }
    FireMultiplier joined;
    for (const JoinedPart& part : neighbours) {
        if (part.calcType == MultiplierCalcType::Multiplication) {
            joined.multiplier *= part.multiplier;
        } else if (part.calcType == MultiplierCalcType::Addition) {
            joined.addition += part.multiplier;
        }
    }
    return joined;
}

float PartsJoining::TotalFireRate(std::span<const GridPlacement> placed, float baseFireRate,
                                  bool isCreative) {
    const auto at = [&](int column, int row) -> const GridPlacement* {
        for (const GridPlacement& p : placed) {
            if (p.column == column && p.row == row) {
                return &p;
            }
        }
        return nullptr;
    };
    float total = 0;
    for (const GridPlacement& cannon : placed) {
        if (cannon.type != VehiclePartsType::Cannon) {
            continue;
        }
        // Forward, back, right, left: the order the part's own query uses.
        const int offsets[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        std::vector<JoinedPart> neighbours;
        for (const auto& offset : offsets) {
            if (const GridPlacement* n = at(cannon.column + offset[0], cannon.row + offset[1])) {
                const PartsTypeRule rule = RuleOf(n->type);
                neighbours.push_back({rule.multiplier, rule.calcType});
            }
        }
        // A neighbouring cannon adds nothing to the rate, yet it makes the list non-empty, so in a
        // creative build two touching cannons both fire at the base rate.
        total += FireRate(baseFireRate, Join(neighbours, isCreative));
    }
    return total;
}

bool PartsJoining::CanPlace(const GridCoord& cell, std::span<const GridCoord> occupied) {
    if (std::find(occupied.begin(), occupied.end(), cell) != occupied.end()) {
        return false;
    }
    // A distance of exactly 1 leaves out diagonals, which give 2; an empty list refuses every
    // cell.
    return std::any_of(occupied.begin(), occupied.end(), [&](const GridCoord& o) {
        return std::abs(o.column - cell.column) + std::abs(o.row - cell.row) == 1;
    });
}

} // namespace crowdrig

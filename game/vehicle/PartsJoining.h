#pragma once
#include "game/vehicle/MultiplierCalcType.h"
#include "game/vehicle/VehiclePartsType.h"

#include <span>
#include <vector>

namespace crowdrig {

/// The value and combination rule the supply gives a part of each kind.
struct PartsTypeRule {
    float multiplier = 1;
    MultiplierCalcType calcType = MultiplierCalcType::Multiplication;
};

/// What a cannon takes from the parts that touch it: rate = base × multiplier + addition.
struct FireMultiplier {
    float multiplier = 1;
    float addition = 0;
};

/// One touching part as the joining arithmetic sees it.
struct JoinedPart {
    float multiplier = 1;
    MultiplierCalcType calcType = MultiplierCalcType::Multiplication;
};

/// A part standing on a grid cell, in whole cells from the base cell (column along the grid's
/// right axis, row along its forward axis). The base cell itself holds no part.
struct GridPlacement {
    int column = 0;
    int row = 0;
    VehiclePartsType type = VehiclePartsType::Add_1;
};

/// A grid cell in the same whole-cell coordinates.
struct GridCoord {
    int column = 0;
    int row = 0;
    bool operator==(const GridCoord&) const = default;
};

/// The joining arithmetic as plain functions, shared by the part components and by anything
/// that wants to try placements without a scene (the autoplay player's search).
class PartsJoining final {
public:
    static PartsTypeRule RuleOf(VehiclePartsType type);
    /// m and a of a cannon from its direct neighbours, in their order. A creative build's lone
    /// cannon gets m = 0, so it does not fire.
    static FireMultiplier Join(std::span<const JoinedPart> neighbours, bool isCreative);
    static float FireRate(float baseFireRate, const FireMultiplier& joined) {
        return baseFireRate * joined.multiplier + joined.addition;
    }
    /// The summed rate of every cannon of a placement, with only the four direct neighbours of
    /// each cannon counting (a neighbouring cannon counts as ×1; the base cell holds no part).
    static float TotalFireRate(std::span<const GridPlacement> placed, float baseFireRate, bool isCreative);
    /// A cell takes a part when it is free and a direct neighbour is occupied; `occupied` lists
    /// the occupied cells, the base cell included.
    static bool CanPlace(const GridCoord& cell, std::span<const GridCoord> occupied);
};

} // namespace crowdrig

#pragma once
#include "app/AutoplayPlayer.h"
#include "engine/math/Math.h"
#include "game/vehicle/PartsJoining.h"

#include <vector>

namespace crowdrig {

class World;

/// One drag of the player program: press on a supply part, release over a cell (screen pixels).
struct PlannedDrag {
    Vec2 from;
    Vec2 to;
};

/// A placement the search settled on: which supply part goes on which cell, in drop order (each
/// drop is allowed by the cells occupied before it).
struct PlannedPlacement {
    std::vector<int> supplyIndices;
    std::vector<GridCoord> cells;
    float totalRate = 0;
};

/// The search without a scene: `supply` are the kinds of the unplaced parts, `cells` every
/// placeable cell (the base cell excluded), `base` the base cell.
PlannedPlacement PlanPlacement(PlacementStrategy strategy, const std::vector<VehiclePartsType>& supply,
                               const std::vector<GridCoord>& cells, GridCoord base, float baseFireRate,
                               bool isCreative);

/// Reads the supply row and the grid from the scene and turns the chosen placement into drags;
/// `plannedRate` gets the total fire rate it should give.
std::vector<PlannedDrag> PlanDrags(World& world, PlacementStrategy strategy, Vec2 screen, float& plannedRate);

} // namespace crowdrig

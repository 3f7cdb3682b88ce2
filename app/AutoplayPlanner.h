#pragma once
#include "app/AutoplayPlayer.h"
#include "engine/math/Math.h"

#include <vector>

namespace crowdrig {

class World;

/// One drag of the player program: press on a supply part, release over a cell (screen pixels).
struct PlannedDrag {
    Vec2 from;
    Vec2 to;
};

/// Reads the supply row and the grid from the scene and chooses the drags of a strategy;
/// `plannedRate` gets the total fire rate the placement should give.
std::vector<PlannedDrag> PlanDrags(World& world, PlacementStrategy strategy, Vec2 screen, float& plannedRate);

} // namespace crowdrig

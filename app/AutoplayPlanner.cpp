#include "app/AutoplayPlanner.h"

namespace crowdrig {

std::vector<PlannedDrag> PlanDrags(World& world, PlacementStrategy strategy, Vec2 screen,
                                   float& plannedRate) {
    plannedRate = 0;
    return {};
}

} // namespace crowdrig

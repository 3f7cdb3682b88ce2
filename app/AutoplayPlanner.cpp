/*
 * Chooses where the supply parts go and turns that choice into pointer drags. PlanDrags reads the
 * free parts and cells from the scene, passes plain lists to PlanPlacement, and maps the returned
 * indices and cells back to screen points. Two strategies are fixed recipes; the remaining one is
 * a beam search that grows placements one drop at a time from the base cell. Nothing is kept
 * between calls, so a plan fits only the scene as it was when read.
 */
#include "app/AutoplayPlanner.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/BuildArea.h"

#include <algorithm>

namespace crowdrig {

namespace {

/// States kept per depth of the beam search: enough to find the best placements of a supply row
/// of about ten parts on a grid of about twenty cells, fast enough to run every level.
constexpr size_t BEAM_WIDTH = 96;

// One partial placement. Drop i is described by placed[i], supplyIndices[i] and occupied[i + 1],
// so these lists must grow together; `used` is indexed by supply part instead.
struct SearchState {
    std::vector<GridPlacement> placed;
    std::vector<GridCoord> occupied; // base first, then the drops in order
    std::vector<int> supplyIndices;
    std::vector<bool> used;
    float rate = 0;
};

bool Contains(const std::vector<GridCoord>& cells, const GridCoord& cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Skips the first occupied cell, which is the base and not a drop. A state without drops gives
// empty lists.
PlannedPlacement ToPlacement(const SearchState& state) {
    PlannedPlacement placement;
    placement.supplyIndices = state.supplyIndices;
    placement.cells.assign(state.occupied.begin() + 1, state.occupied.end());
    placement.totalRate = state.rate;
    return placement;
}

// Takes the first cannon and the first cell, in the order given, that may be joined to the base
// alone. Without a cannon or such a cell the result is empty with rate 0.
PlannedPlacement PlanLone(const std::vector<VehiclePartsType>& supply, const std::vector<GridCoord>& cells,
                          GridCoord base, float baseFireRate, bool isCreative) {
    const auto cannon = std::find(supply.begin(), supply.end(), VehiclePartsType::Cannon);
    if (cannon == supply.end()) {
        return {};
    }
    const std::vector<GridCoord> occupied{base};
    for (const GridCoord& cell : cells) {
        if (PartsJoining::CanPlace(cell, occupied)) {
            const GridPlacement placed{cell.column, cell.row, VehiclePartsType::Cannon};
            return {{static_cast<int>(cannon - supply.begin())},
                    {cell},
                    PartsJoining::TotalFireRate({&placed, 1}, baseFireRate, isCreative)};
        }
    }
    return {};
}

PlannedPlacement PlanEdge(const std::vector<VehiclePartsType>& supply, const std::vector<GridCoord>& cells,
                          GridCoord base, float baseFireRate, bool isCreative) {
    const auto cannon = std::find(supply.begin(), supply.end(), VehiclePartsType::Cannon);
    if (cannon == supply.end()) {
        return {};
    }
    // The weakest parts carry the cannon out along the base's row.
    std::vector<int> fillers;
    // Fillers are listed kind by kind in this order, so an Add_1 is spent before a Multi_2
    // wherever it lies in the supply. Kinds not named here are not used as fillers.
    for (const VehiclePartsType kind : {VehiclePartsType::Add_1, VehiclePartsType::Multi_2,
                                        VehiclePartsType::Multi_3, VehiclePartsType::Multi_5}) {
        for (size_t i = 0; i < supply.size(); ++i) {
            if (supply[i] == kind) {
                fillers.push_back(static_cast<int>(i));
            }
        }
    }
    // Counts the unbroken run of free cells beside the base on one side, capped at one more than
    // the fillers because the cannon takes the last cell. With 2 fillers and 5 free cells it stops
    // at 3: two fillers, then the cannon.
    const auto reach = [&](int side) {
        int steps = 0;
        while (steps <= static_cast<int>(fillers.size()) &&
               Contains(cells, {base.column + side * (steps + 1), base.row})) {
            ++steps;
        }
        return steps;
    };
    // Equal reach on both sides goes to the higher columns.
    const int side = reach(-1) > reach(1) ? -1 : 1;
    const int steps = reach(side);
    if (steps == 0) {
        return {};
    }
    PlannedPlacement placement;
    std::vector<GridPlacement> placed;
    for (int step = 1; step <= steps; ++step) {
        const bool last = step == steps;
        const int index =
            last ? static_cast<int>(cannon - supply.begin()) : fillers[static_cast<size_t>(step - 1)];
        const GridCoord cell{base.column + side * step, base.row};
        placement.supplyIndices.push_back(index);
        placement.cells.push_back(cell);
        placed.push_back({cell.column, cell.row, supply[static_cast<size_t>(index)]});
    }
    placement.totalRate = PartsJoining::TotalFireRate(placed, baseFireRate, isCreative);
    return placement;
}

} // namespace

PlannedPlacement PlanPlacement(PlacementStrategy strategy, const std::vector<VehiclePartsType>& supply,
                               const std::vector<GridCoord>& cells, GridCoord base, float baseFireRate,
                               bool isCreative) {
    if (strategy == PlacementStrategy::Lone) {
        return PlanLone(supply, cells, base, baseFireRate, isCreative);
    }
    if (strategy == PlacementStrategy::Edge) {
        return PlanEdge(supply, cells, base, baseFireRate, isCreative);
    }
    // The search starts from the bare base at rate 0, which is also the answer if no drop improves
    // on it.
    SearchState start;
    start.occupied = {base};
    start.used.assign(supply.size(), false);
    SearchState best = start;
    std::vector<SearchState> beam{start};
    // A round adds one part to the kept states, so the states in a beam have equally many drops.
    // The loop ends once none can grow, at the latest when the supply is used up.
    while (!beam.empty()) {
        std::vector<SearchState> next;
        for (const SearchState& state : beam) {
            for (size_t part = 0; part < supply.size(); ++part) {
                // Parts of one kind are interchangeable: try only the first unused one of each kind.
                bool earlierSameKindUnused = false;
                // For a supply of Cannon, Add_1, Cannon, the part at index 2 is skipped as long as
                // index 0 is unused, since both would lead to the same placements.
                for (size_t other = 0; other < part; ++other) {
                    earlierSameKindUnused |= !state.used[other] && supply[other] == supply[part];
                }
                if (state.used[part] || earlierSameKindUnused) {
                    continue;
                }
                for (const GridCoord& cell : cells) {
                    if (Contains(state.occupied, cell) || !PartsJoining::CanPlace(cell, state.occupied)) {
                        continue;
                    }
                    SearchState grown = state;
                    grown.placed.push_back({cell.column, cell.row, supply[part]});
                    grown.occupied.push_back(cell);
                    grown.supplyIndices.push_back(static_cast<int>(part));
                    grown.used[part] = true;
                    // The rate is worked out anew over the whole placement, not added up drop by
                    // drop.
                    grown.rate = PartsJoining::TotalFireRate(grown.placed, baseFireRate, isCreative);
                    next.push_back(std::move(grown));
                }
            }
        }
        // Best first; among equals the one reached with fewer drops first, which keeps runs stable.
        std::stable_sort(next.begin(), next.end(),
                         [](const SearchState& a, const SearchState& b) { return a.rate > b.rate; });
        // The cut bounds the work but makes the search a heuristic: a state ranked below the limit
        // is lost even if a later drop would have made it the best.
        if (next.size() > BEAM_WIDTH) {
            next.resize(BEAM_WIDTH);
        }
        // Only a strictly higher rate replaces the best, so further parts that add nothing are
        // left out of the plan. The front is enough to look at because the list is sorted.
        if (!next.empty() && next.front().rate > best.rate) {
            best = next.front();
        }
        beam = std::move(next);
    }
    return ToPlacement(best);
}

// Without a build area or a camera there are no drags and the planned rate stays 0.
std::vector<PlannedDrag> PlanDrags(World& world, PlacementStrategy strategy, Vec2 screen,
                                   float& plannedRate) {
    plannedRate = 0;
    BuildArea* area = BuildArea::Find(world);
    const Camera* camera = RenderSystem::ScreenCamera(world);
    if (area == nullptr || camera == nullptr) {
        return {};
    }
    const std::vector<SupplyPartInfo> parts = area->SupplyParts();
    const std::vector<GridCellInfo> grid = area->GridCells();
    std::vector<VehiclePartsType> supply;
    std::vector<int> supplyToPart; // the search's supply index -> index in `parts`
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].placed) {
            supply.push_back(parts[i].type);
            supplyToPart.push_back(static_cast<int>(i));
        }
    }
    // `cells` and `cellPositions` are filled in step, so an index found in one is valid in the
    // other.
    std::vector<GridCoord> cells;
    GridCoord base;
    std::vector<Vec3> cellPositions;
    for (const GridCellInfo& cell : grid) {
        if (cell.isBase) {
            base = cell.coord;
        } else if (!cell.occupied) {
            cells.push_back(cell.coord);
            cellPositions.push_back(cell.position);
        }
    }
    const PlannedPlacement placement = PlanPlacement(
        strategy, supply, cells, base, area->CannonBaseFireRate(), GameSetting::General().IsCreative);
    plannedRate = placement.totalRate;
    std::vector<PlannedDrag> drags;
    for (size_t i = 0; i < placement.cells.size(); ++i) {
        // Goes through two index spaces: if parts[0] is already placed, supply index 0 stands for
        // parts[1].
        const SupplyPartInfo& part = parts[supplyToPart[placement.supplyIndices[i]]];
        // The lookup finds its cell because the strategies choose only from `cells`.
        const size_t cell = std::find(cells.begin(), cells.end(), placement.cells[i]) - cells.begin();
        // The carried part slides at its own height, so aim at the cell centre raised to it.
        Vec3 target = cellPositions[cell];
        target.y = part.position.y;
        const Vec3 from = camera->WorldToScreenPoint(part.position, screen);
        const Vec3 to = camera->WorldToScreenPoint(target, screen);
        drags.push_back({{from.x, from.y}, {to.x, to.y}});
    }
    return drags;
}

} // namespace crowdrig

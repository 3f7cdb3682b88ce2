/*
 * Checks what the grid tiles show while a part is carried: free cells next to an occupied one
 * glow, and a cell under the finger that would refuse the part turns red. The looks are judged
 * from each tile's material, colour and scale, compared with a record made before the first
 * pick-up. One test follows the looks through two carries, the other pins down the frame in which
 * the glow comes and goes.
 */
#include "BuildAreaFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/VehiclePartsNavCell.h"

#include <gtest/gtest.h>

#include <map>

namespace crowdrig::test {
namespace {

using Look = NavCellHighlighter::Look;

/// The grid's tiles by cell, and what each showed before anything was carried.
struct Tiles {
    // Build this before anything is picked up, since the material each tile shows now is recorded
    // as its resting look. Cells and tiles are paired by position.
    explicit Tiles(BuildAreaFixture& f) : fixture(f) {
        for (const GridCellInfo& info : f.area->GridCells()) {
            for (VehiclePartsNavCell* cell : f.world.FindAllComponents<VehiclePartsNavCell>()) {
                if (glm::distance(cell->GetTransform().Position(), info.position) < 0.01f) {
                    MeshRenderer* tile = cell->Owner().FindChild("Tile")->GetComponent<MeshRenderer>();
                    byCell[{info.coord.column, info.coord.row}] = tile;
                    // Only the address is kept, as an identity to compare with later; the record
                    // does not own the material.
                    rest[tile] = tile->SharedMaterial().get();
                }
            }
        }
    }
    /// What a player sees on the tile: the resting look, a brighter glow or a red tint.
    Look Of(int column, int row) {
        // Both maps are read with at(), which throws for a cell that was never paired, so a
        // missing tile fails the test.
        MeshRenderer* tile = byCell.at({column, row});
        const Material* shown = tile->SharedMaterial().get();
        const float scale = tile->GetTransform().LocalScale().x;
        // Compares the material object and not its colour, so a swapped-in material of the same
        // colour would not count as resting.
        if (shown == rest.at(tile)) {
            EXPECT_FLOAT_EQ(scale, 1.0f) << "a resting tile has its own size";
            return Look::Rest;
        }
        const Color c = shown->GetColor();
        // Red must be more than twice green and more than twice blue: (0.9, 0.3, 0.3) is refused
        // since 0.9 > 0.6, while (0.5, 0.3, 0.2) is not and goes on to the glow check.
        if (c.r > 2 * c.g && c.r > 2 * c.b) {
            EXPECT_GT(scale, 1.05f) << "a red tile grows so that it shows round a part on it";
            return Look::Refused;
        }
        EXPECT_GT(c.a, rest.at(tile)->GetColor().a) << "a glowing tile stands out from the resting grid";
        return Look::Open;
    }
    /// Every cell whose look is `look`.
    std::vector<std::pair<int, int>> With(Look look) {
        // The map is sorted by column and then row, so the result is too, and expected lists have
        // to be written in that order.
        std::vector<std::pair<int, int>> cells;
        for (const auto& [coord, tile] : byCell) {
            if (Of(coord.first, coord.second) == look) {
                cells.push_back(coord);
            }
        }
        return cells;
    }

    // Held by reference, so the fixture must outlive this record.
    BuildAreaFixture& fixture;
    std::map<std::pair<int, int>, MeshRenderer*> byCell;
    std::map<MeshRenderer*, const Material*> rest;
};

using Cells = std::vector<std::pair<int, int>>;

TEST(CellHighlight, CellsThatMayTakeTheCarriedPartGlowAndARefusedOneUnderTheFingerIsRed) {
    BuildAreaFixture f("[\"Cannon\", \"Multi_2\"]");
    Tiles tiles(f);
    const SupplyPartInfo x2 = f.Supply(VehiclePartsType::Multi_2);
    const auto carryOver = [&](int column, int row) {
        // The dragger is asked where the finger has to be for the part to reach the cell, so the
        // test needs no knowledge of how the part is offset from the finger. The answer is
        // dereferenced, so the cell must be one the dragger can give a point for.
        f.finger->MoveTo(*f.dragger->FingerPointFor(f.Cell(column, row)));
        f.finger->Wait(3);
        RunFinger(f.world, *f.finger);
    };
    f.finger->Press(f.ScreenOf(x2.position + Vec3(0, 0.3f, 0)));
    f.finger->Wait(2);
    RunFinger(f.world, *f.finger);
    ASSERT_TRUE(f.dragger->IsDragging());
    EXPECT_EQ(tiles.With(Look::Open), (Cells{{-1, 0}, {0, 1}, {1, 0}})) << "the base cell's free neighbours";
    EXPECT_TRUE(tiles.With(Look::Refused).empty()) << "over the supply no cell is under the finger";

    struct Case {
        const char* intent;
        int column, row;
        Look look;
    };
    const Case cases[] = {
        {"a free cell next to the base glows under the finger too", 0, 1, Look::Open},
        {"a free cell with no occupied neighbour is refused", 2, 3, Look::Refused},
        {"the base cell is occupied", 0, 0, Look::Refused},
        {"another refused cell; the one the finger left rests again", 2, 2, Look::Refused},
    };
    // The cases run in order within a single carry, so each also checks that the cell before it
    // has let go of its red.
    for (const Case& c : cases) {
        carryOver(c.column, c.row);
        EXPECT_EQ(tiles.Of(c.column, c.row), c.look) << c.intent;
        EXPECT_EQ(tiles.With(Look::Refused).size(), c.look == Look::Refused ? 1u : 0u)
            << c.intent << ": only the cell under the finger is red";
    }
    // This cell was red in the second case and the finger has since moved on twice.
    EXPECT_EQ(tiles.Of(2, 3), Look::Rest);

    // Dropped on a free neighbour: the look stays a look, the drop is the dragger's as before.
    carryOver(1, 0);
    f.finger->Release();
    RunFinger(f.world, *f.finger);
    EXPECT_FALSE(f.dragger->IsDragging());
    EXPECT_TRUE(tiles.With(Look::Open).empty());
    EXPECT_TRUE(tiles.With(Look::Refused).empty());

    // The next carry: the placed cell is occupied now and its free neighbours open up.
    f.world.TickSeconds(0.3f);
    const SupplyPartInfo cannon = f.Supply(VehiclePartsType::Cannon);
    f.finger->Press(f.ScreenOf(cannon.position + Vec3(0, 0.3f, 0)));
    f.finger->Wait(2);
    RunFinger(f.world, *f.finger);
    // The x2 now stands on (1, 0), so that cell leaves the list and its free neighbours (1, 1) and
    // (2, 0) join it.
    EXPECT_EQ(tiles.With(Look::Open), (Cells{{-1, 0}, {0, 1}, {1, 1}, {2, 0}}));
    carryOver(1, 0);
    EXPECT_EQ(tiles.Of(1, 0), Look::Refused) << "a placed cell is occupied";
    f.finger->Release();
    RunFinger(f.world, *f.finger);
}

TEST(CellHighlight, TheGlowComesInTheFramePickingUpAndGoesInTheFrameOfTheDrop) {
    // A short and a long frame, 1/60 s and 0.1 s: a glow that came after a fixed time instead of
    // in the same frame would fail with at least one of them.
    for (const float step : {1.0f / 60, 0.1f}) {
        BuildAreaFixture f("[\"Cannon\"]");
        Tiles tiles(f);
        const SupplyPartInfo cannon = f.Supply(VehiclePartsType::Cannon);
        f.finger->Press(f.ScreenOf(cannon.position + Vec3(0, 0.3f, 0)));
        // A single tick has to cover both the pick-up and the new look, so the highlight must see
        // the drag within the frame that starts it.
        f.world.Tick(step);
        EXPECT_TRUE(f.dragger->IsDragging()) << step;
        EXPECT_EQ(tiles.Of(0, 1), Look::Open) << "in the frame the part is picked, step " << step;
        for (int i = 0; i < 5; ++i) {
            // Gives the finger something to play in the coming frame, so that it stays down.
            f.finger->Wait();
            f.world.Tick(step);
            EXPECT_EQ(tiles.Of(0, 1), Look::Open) << "while it is held, step " << step;
        }
        f.finger->Release();
        f.world.Tick(step);
        EXPECT_FALSE(f.dragger->IsDragging()) << step;
        EXPECT_EQ(tiles.Of(0, 1), Look::Rest) << "in the frame of the drop, step " << step;
    }
}

} // namespace
} // namespace crowdrig::test

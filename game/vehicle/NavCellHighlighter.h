#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace crowdrig {

class Material;
class MeshRenderer;
class VehiclePartsDragger;
class VehiclePartsNavCell;

/// The grid's answer to a carried part, a look only: every cell that may take it glows, and the
/// cell under the finger tints red when it may not. Which cell is selected and what a drop does
/// stay the dragger's; this only swaps the tiles' shared materials, so the grid stays batched.
class NavCellHighlighter final : public Component {
public:
    enum class Look { Rest, Open, Refused };
    /// What a cell's look depends on.
    struct CellState {
        bool carrying = false;        // a part is being carried
        bool occupied = false;        // the cell holds a part (the base cell always does)
        bool placedNeighbour = false; // a directly neighbouring cell holds one
        bool underFinger = false;     // the carried part's probe is over this cell
    };
    static Look LookOf(const CellState& cell);

    /// One cell of the grid with the tile that shows it.
    struct Tile {
        Handle<VehiclePartsNavCell> cell;
        Handle<MeshRenderer> renderer;
    };
    struct Editor {
        Handle<VehiclePartsDragger> dragger;
        std::shared_ptr<Material> openMaterial;
        std::shared_ptr<Material> refusedMaterial;
        std::vector<Tile> tiles;
    };
    void SetEditorFields(Editor editor);

    /// Seconds of one breath of the open cells' glow.
    static constexpr float GLOW_PERIOD = 0.8f;
    /// How much a refused cell's tile grows: its red shows round a part standing on it.
    static constexpr float REFUSED_GROWTH = 1.1f;

    void OnStart() override;
    void OnLateFrame() override;

private:
    bool IsUnderFinger(const VehiclePartsNavCell& cell) const;
    void Show(size_t index, Look look, float glow);

    Editor _editor;
    std::vector<std::shared_ptr<Material>> _restMaterials; // per tile, as built
    std::vector<Vec3> _restScales;                         // per tile, as built
    std::vector<Look> _shown;                              // per tile
};

} // namespace crowdrig

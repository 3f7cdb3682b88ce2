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
    /// A cell's square in the world, taken when a carry begins.
    struct Square {
        Vec3 centre{0};
        Vec3 right{1, 0, 0};
        Vec3 forward{0, 0, 1};
        float half = 0.5f;
    };
    bool IsUnderFinger(size_t index, const Vec3& finger) const;
    void RefreshNeighbours(bool carrying);
    void Show(size_t index, Look look, float glow);

    Editor _editor;
    std::vector<std::shared_ptr<Material>> _restMaterials; // per tile, as built
    std::vector<Vec3> _restScales;                         // per tile, as built
    std::vector<Look> _shown;                              // per tile
    std::vector<bool> _occupied;                           // per tile, as last seen
    std::vector<bool> _placedNeighbour;                    // per tile, since the carry began
    std::vector<Square> _squares;                          // per tile, since the carry began
    bool _wasCarrying = false;
};

} // namespace crowdrig

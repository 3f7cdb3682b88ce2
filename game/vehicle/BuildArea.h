#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/vehicle/MultiplierCalcType.h"
#include "game/vehicle/PartsJoining.h"
#include "game/vehicle/VehiclePartsType.h"

#include <vector>

namespace crowdrig {

class DPSDisplay;
class SceneObject;
class UnplacedVehiclePartsArea;
class VehicleParts;
class VehiclePartsDragger;
class VehiclePartsNavCell;
class VehicleWeapon;
class World;

/// A part of the supply as a player sees it.
struct SupplyPartInfo {
    VehiclePartsType type = VehiclePartsType::Add_1;
    float multiplier = 1;
    MultiplierCalcType calcType = MultiplierCalcType::Multiplication;
    Vec3 position{0}; // world position now
    Vec3 slotPosition{0};
    bool placed = false;
};

/// A cell of the build grid as a player sees it.
struct GridCellInfo {
    Vec3 position{0}; // world position of the cell centre
    GridCoord coord;  // whole cells from the base cell along the grid's right and forward axes
    bool occupied = false;
    bool isBase = false;
};

/// Coordinates the build half: the supply, the grid, the dragger and the rate display. It has
/// no operations of its own in play; it answers the bus.
class BuildArea final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// What the scene sets.
    struct Editor {
        Handle<VehiclePartsDragger> partsDragger;
        Handle<UnplacedVehiclePartsArea> unplacedPartsArea;
        Handle<SceneObject> generatedParts;
        Handle<SceneObject> navCellGrid;
        Handle<SceneObject> baseNavCellObj;
        Handle<DPSDisplay> dpsDisplay;
        Handle<SceneObject> background;
        std::vector<Handle<VehiclePartsNavCell>> placeableNavCells;
    };
    void SetEditorFields(const Editor& editor);

    // -- read accessors for tools that play through the pointer (autoplay) --------------------
    /// The active build area of the world, or null.
    static BuildArea* Find(const World& world);
    /// Every part of the supply's last generation that still exists, in creation order.
    std::vector<SupplyPartInfo> SupplyParts() const;
    /// The base cell first, then every placeable cell in its order.
    std::vector<GridCellInfo> GridCells() const;
    /// The cannons' base rate (creative or normal), read from the supply's first cannon; 0
    /// when there is none.
    float CannonBaseFireRate() const;
    /// The sum the display counts towards: every placed cannon's TotalFireRate.
    float CurrentTotalFireRate() const;

    void OnTriggerEvent(GameEventType eventType) override;
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    Handle<VehiclePartsDragger> _partsDragger;
    Handle<UnplacedVehiclePartsArea> _unplacedPartsArea;
    Handle<SceneObject> _generatedParts;
    Handle<SceneObject> _navCellGrid;
    Handle<SceneObject> _baseNavCellObj;
    Handle<DPSDisplay> _dpsDisplay;
    Handle<SceneObject> _background;
    std::vector<Handle<VehiclePartsNavCell>> _placeableNavCells;
    std::vector<Handle<VehicleWeapon>> _weapons;
};

} // namespace crowdrig

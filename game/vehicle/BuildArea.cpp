/*
 * Coordinates the vehicle building phase in response to game events and reports its state to
 * callers. Generated parts supply the weapon list, placing a part refreshes the fire rate display,
 * a reset frees cells and parts, and the level start clears the building tools away. The query
 * methods return copies of the current parts and cells, so callers never hold references into the
 * area. References are handles and are tested before use, since parts can be removed during play.
 */
#include "game/vehicle/BuildArea.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/vehicle/DPSDisplay.h"
#include "game/vehicle/UnplacedVehiclePartsArea.h"
#include "game/vehicle/VehicleParts.h"
#include "game/vehicle/VehiclePartsDragger.h"
#include "game/vehicle/VehiclePartsNavCell.h"
#include "game/vehicle/VehicleWeapon.h"

#include <cmath>

namespace crowdrig {

void BuildArea::SetEditorFields(const Editor& e) {
    _partsDragger = e.partsDragger;
    _unplacedPartsArea = e.unplacedPartsArea;
    _generatedParts = e.generatedParts;
    _navCellGrid = e.navCellGrid;
    _baseNavCellObj = e.baseNavCellObj;
    _dpsDisplay = e.dpsDisplay;
    _background = e.background;
    _placeableNavCells = e.placeableNavCells;
}

void BuildArea::OnCreate() {
    InGameEvents::Subscribe(this);
}

void BuildArea::OnStart() {
    if (DPSDisplay* display = _dpsDisplay.Get()) {
        display->SetValue(0, false);
    }
}

void BuildArea::OnRemove() {
    InGameEvents::Dispose(this);
}

void BuildArea::OnTriggerEvent(GameEventType eventType) {
    switch (eventType) {
    case GameEventType::InitialPartsGenerated: {
        // Emptied first so that a repeated event rebuilds the list instead of adding each weapon
        // twice.
        _weapons.clear();
        if (SceneObject* parts = _generatedParts.Get()) {
            for (VehicleWeapon* weapon : parts->GetComponentsInChildren<VehicleWeapon>()) {
                _weapons.emplace_back(weapon);
            }
        }
        Logger::Info(fmt::format("BuildArea: {} weapons", _weapons.size()));
        break;
    }
    case GameEventType::VehiclePartsPlaced:
        // After every placed part has handled the same event.
        ExecWithDelay(0.05f, [this] {
            // The total is computed inside the delayed call, not when the event arrives, so it
            // includes what the parts changed in response. The second argument is false when the
            // sum is zero, as in the other resets of the display.
            const float sum = CurrentTotalFireRate();
            if (DPSDisplay* display = _dpsDisplay.Get()) {
                display->SetValue(sum, sum != 0);
            }
        });
        break;
    case GameEventType::ResetAllPartsButtonPressed:
        // Occupied flags on the cells and placed flags on the parts describe the same placement
        // from two sides, so both are cleared in the same event.
        for (const Handle<VehiclePartsNavCell>& cell : _placeableNavCells) {
            if (cell) {
                cell->SetAlreadyPartsPlaced(false);
            }
        }
        if (UnplacedVehiclePartsArea* supply = _unplacedPartsArea.Get()) {
            for (const Handle<VehicleParts>& part : supply->CurrentPartsList()) {
                if (part) {
                    part->SetPlaced(false);
                }
            }
        }
        if (DPSDisplay* display = _dpsDisplay.Get()) {
            // Zero is written directly, because recomputing would depend on whether the parts have
            // already reacted to the reset.
            display->SetValue(0, false);
        }
        break;
    case GameEventType::LevelStartButtonPressed: {
        if (UnplacedVehiclePartsArea* supply = _unplacedPartsArea.Get()) {
            for (const Handle<VehicleParts>& part : supply->CurrentPartsList()) {
                // Parts left in the supply are removed from the world for good, while placed ones
                // stay for the level.
                if (part && !part->IsPlaced()) {
                    GetWorld().Remove(part->Owner());
                }
            }
        }
        // Only deactivated, not removed. A handle that no longer resolves contributes a null
        // pointer, which the loop skips.
        for (SceneObject* object : {_partsDragger ? &_partsDragger->Owner() : nullptr, _navCellGrid.Get(),
                                    _baseNavCellObj.Get(), _dpsDisplay ? &_dpsDisplay->Owner() : nullptr,
                                    _unplacedPartsArea ? &_unplacedPartsArea->Owner() : nullptr}) {
            if (object != nullptr) {
                object->SetActive(false);
            }
        }
        if (SceneObject* background = _background.Get()) {
            // The background is not switched off with the rest; it slides to x = -50 over half a
            // second.
            TweenSystem::Of(GetWorld()).MoveX(background->GetTransform(), -50, 0.5f).SetEase(Ease::Linear);
        }
        break;
    }
    default:
        break;
    }
}

// Weapons whose handles have gone empty add nothing, so the list needs no cleanup when unplaced
// parts are removed.
float BuildArea::CurrentTotalFireRate() const {
    float sum = 0;
    for (const Handle<VehicleWeapon>& weapon : _weapons) {
        if (weapon) {
            sum += weapon->TotalFireRate();
        }
    }
    return sum;
}

BuildArea* BuildArea::Find(const World& world) {
    return world.Components<BuildArea>().First();
}

std::vector<SupplyPartInfo> BuildArea::SupplyParts() const {
    std::vector<SupplyPartInfo> out;
    const UnplacedVehiclePartsArea* supply = _unplacedPartsArea.Get();
    if (supply == nullptr) {
        return out;
    }
    for (const Handle<VehicleParts>& handle : supply->CurrentPartsList()) {
        const VehicleParts* part = handle.Get();
        // A handle can still resolve to a part that reports itself as no longer alive, so both
        // conditions are checked.
        if (part == nullptr || !part->IsAlive()) {
            continue;
        }
        // Carries the current position and the default one side by side, along with the placed
        // flag, so a caller can tell whether a part has moved.
        out.push_back({part->PartsType(), part->Multiplier(), part->CalcType(),
                       part->GetTransform().Position(), part->DefaultPosition(), part->IsPlaced()});
    }
    return out;
}

std::vector<GridCellInfo> BuildArea::GridCells() const {
    std::vector<GridCellInfo> out;
    const SceneObject* base = _baseNavCellObj.Get();
    if (base == nullptr) {
        return out;
    }
    const Transform& b = base->GetTransform();
    const Vec3 origin = b.Position();
    // One cell is as wide as the base object's local x scale. A zero scale falls back to 1,
    // because the coordinates divide by this value.
    const float pitch = b.LocalScale().x != 0 ? b.LocalScale().x : 1;
    const auto info = [&](const SceneObject& object, bool isBase) {
        const Vec3 p = object.GetTransform().Position();
        const Vec3 d = p - origin;
        const auto* cell = object.GetComponent<VehiclePartsNavCell>();
        GridCellInfo cellInfo;
        cellInfo.position = p;
        // The offset from the base is projected on the base's own right and forward axes, so the
        // grid may be rotated in the world. Rounding absorbs small placement errors: with a pitch
        // of 2, an offset of 3.9 gives 1.95 and so column 2, while -2.1 gives column -1.
        cellInfo.coord = {static_cast<int>(std::lround(glm::dot(d, b.Right()) / pitch)),
                          static_cast<int>(std::lround(glm::dot(d, b.Forward()) / pitch))};
        // The base always counts as occupied, whether or not it carries a cell component; a cell
        // is occupied when its flag says so.
        cellInfo.occupied = isBase || (cell != nullptr && cell->AlreadyPartsPlaced());
        cellInfo.isBase = isBase;
        return cellInfo;
    };
    // The base comes first and has the coordinate (0, 0), as its offset from itself is zero.
    out.push_back(info(*base, true));
    for (const Handle<VehiclePartsNavCell>& cell : _placeableNavCells) {
        if (cell) {
            out.push_back(info(cell->Owner(), false));
        }
    }
    return out;
}

float BuildArea::CannonBaseFireRate() const {
    // Takes the first weapon in the list that still exists, without checking its kind, and gives 0
    // when there is none, for instance before the parts are generated.
    for (const Handle<VehicleWeapon>& weapon : _weapons) {
        if (weapon) {
            return weapon->BaseFireRate();
        }
    }
    return 0;
}

} // namespace crowdrig

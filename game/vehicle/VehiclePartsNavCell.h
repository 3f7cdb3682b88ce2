#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace crowdrig {

class Collider;

/// One cell of the build grid. Takes a part when free and next to an occupied cell; the base
/// cell counts as occupied from the start.
class VehiclePartsNavCell final : public Component {
public:
    void SetEditorFields(bool isBaseCell, Handle<Collider> snapCollider) {
        _isBaseCell = isBaseCell;
        _snapCollider = snapCollider;
    }

    bool IsBaseCell() const { return _isBaseCell; }
    Collider* SnapCollider() const;
    bool AlreadyPartsPlaced() const { return _alreadyPartsPlaced; }
    void SetAlreadyPartsPlaced(bool placed) { _alreadyPartsPlaced = placed; }
    /// A directly neighbouring cell (one pitch along forward or right) holds a part.
    bool ExistsPlacedCellNearby() const;

    void OnCreate() override { _alreadyPartsPlaced = _isBaseCell; }

private:
    bool _isBaseCell = false;
    Handle<Collider> _snapCollider;
    bool _alreadyPartsPlaced = false;
};

} // namespace crowdrig

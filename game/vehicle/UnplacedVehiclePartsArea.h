#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TemplateRegistry.h"
#include "game/vehicle/VehiclePartsSet.h"
#include "game/vehicle/VehiclePartsType.h"

#include <vector>

namespace crowdrig {

class SceneObject;
class VehicleParts;

/// The supply row: creates the level's parts in its slots before its first frame.
class UnplacedVehiclePartsArea final : public Component {
public:
    /// What the build area's scene sets.
    struct Editor {
        std::vector<VehiclePartsType> tutorialPartsSet;
        std::vector<VehiclePartsSet> initialPartsSetArr;
        Handle<SceneObject> partsPositions;
        Handle<SceneObject> generatedPartsContainer;
        TemplateId vehicleBodyTemplate;
        TemplateId vehicleCannonTemplate;
        std::vector<VehiclePartsSet> initialPartsSetArrCreative;
    };
    void SetEditorFields(const Editor& editor);

    /// Creates the given parts, shuffled, in slots 0, 1, ...; raises InitialPartsGenerated.
    void GenerateParts(std::vector<VehiclePartsType> partsSet);
    /// Every part of the last generation, in creation order (destroyed ones read null).
    const std::vector<Handle<VehicleParts>>& CurrentPartsList() const { return _currentPartsList; }

    void OnStart() override;

private:
    std::vector<VehiclePartsType> ChooseSet();

    std::vector<VehiclePartsType> _tutorialPartsSet;
    std::vector<VehiclePartsSet> _initialPartsSetArr;
    Handle<SceneObject> _partsPositions;
    Handle<SceneObject> _generatedPartsContainer;
    TemplateId _vehicleBodyTemplate;
    TemplateId _vehicleCannonTemplate;
    std::vector<VehiclePartsSet> _initialPartsSetArrCreative;
    std::vector<Handle<VehicleParts>> _currentPartsList;
};

} // namespace crowdrig

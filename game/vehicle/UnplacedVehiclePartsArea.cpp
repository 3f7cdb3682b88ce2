/*
 * Picks a set of part kinds at start and instantiates it, one part per slot, giving each its value
 * and rule from PartsJoining. Creative mode takes its first set, normal play a random one, and a
 * tutorial level replaces either. The created parts are kept as handles in creation order, and an
 * event tells listeners when the list is ready.
 */
#include "game/vehicle/UnplacedVehiclePartsArea.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/InGameEvents.h"
#include "game/core/LevelFlags.h"
#include "game/core/ListExtensions.h"
#include "game/core/Logger.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/PartsJoining.h"
#include "game/vehicle/VehicleParts.h"

namespace crowdrig {

void UnplacedVehiclePartsArea::SetEditorFields(const Editor& e) {
    _tutorialPartsSet = e.tutorialPartsSet;
    _initialPartsSetArr = e.initialPartsSetArr;
    _partsPositions = e.partsPositions;
    _generatedPartsContainer = e.generatedPartsContainer;
    _vehicleBodyTemplate = e.vehicleBodyTemplate;
    _vehicleCannonTemplate = e.vehicleCannonTemplate;
    _initialPartsSetArrCreative = e.initialPartsSetArrCreative;
}

void UnplacedVehiclePartsArea::OnStart() {
    GenerateParts(ChooseSet());
}

std::vector<VehiclePartsType> UnplacedVehiclePartsArea::ChooseSet() {
    std::vector<VehiclePartsType> chosen;
    if (GameSetting::General().IsCreative) {
        if (!_initialPartsSetArrCreative.empty()) {
            chosen = _initialPartsSetArrCreative.front().partsSet;
        }
    } else if (!_initialPartsSetArr.empty()) {
        chosen = ListExtensions::GetRandomElement(_initialPartsSetArr, GetWorld().GetRandom()).partsSet;
    }
    // Comes last because it overrides both modes, even when the tutorial set is empty.
    if (LevelFlags::IsTutorialLevel()) {
        chosen = _tutorialPartsSet;
    }
    return chosen;
}

void UnplacedVehiclePartsArea::GenerateParts(std::vector<VehiclePartsType> partsSet) {
    _currentPartsList.clear();
    World& world = GetWorld();
    // Shuffling comes before the cut to the slot count, so with 6 parts for 5 slots the one left
    // out is random.
    ListExtensions::Shuffle(partsSet, world.GetRandom());
    SceneObject* slots = _partsPositions.Get();
    const size_t slotCount = slots != nullptr ? slots->ChildCount() : 0;
    if (partsSet.size() > slotCount) {
        // More parts than slots is an authoring fault: the extra parts are left out, not stacked.
        Logger::Error(
            fmt::format("UnplacedVehiclePartsArea: {} parts for {} slots", partsSet.size(), slotCount));
    }
    for (size_t i = 0; i < partsSet.size() && i < slotCount; ++i) {
        const VehiclePartsType type = partsSet[i];
        const TemplateId id =
            type == VehiclePartsType::Cannon ? _vehicleCannonTemplate : _vehicleBodyTemplate;
        // A kind with no template is skipped and its slot stays empty; later parts do not move up.
        if (!id) {
            continue;
        }
        const Vec3 at = slots->Child(i).GetTransform().Position();
        SceneObject& object = world.Instantiate(id, at, QUAT_IDENTITY, _generatedPartsContainer.Get());
        if (auto* part = object.GetComponent<VehicleParts>()) {
            const PartsTypeRule rule = PartsJoining::RuleOf(type);
            part->SetMultiplier(rule.multiplier, type, rule.calcType);
            _currentPartsList.emplace_back(part);
        }
    }
    // Raised after the list is filled, so listeners can read it, and also when no part was
    // created.
    InGameEvents::Trigger(GameEventType::InitialPartsGenerated);
}

} // namespace crowdrig

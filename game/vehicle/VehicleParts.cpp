/*
 * Runs one part of the vehicle: its value, label and material, whether it is placed, and what it
 * touches. Placing it raises VehiclePartsPlaced; a placed part that hears this event casts rays
 * for its neighbours, shows the joints facing them and, if it carries a weapon, folds their values
 * into the weapon's fire multiplier. Taking it off hides the joints, stops the weapon and tweens
 * the part back to where it started. Neighbours are looked up through physics each time and not
 * stored.
 */
#include "game/vehicle/VehicleParts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerMaskNo.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/PartsJoining.h"
#include "game/vehicle/VehicleWeapon.h"

#include <fmt/format.h>

namespace crowdrig {

void VehicleParts::SetEditorFields(const Editor& e) {
    _multiplierText = e.multiplierText;
    _partsBodyMesh = e.partsBodyMesh;
    _forwardJointMesh = e.forwardJointMesh;
    _backJointMesh = e.backJointMesh;
    _leftJointMesh = e.leftJointMesh;
    _rightJointMesh = e.rightJointMesh;
    _forwardJoint = e.forwardJoint;
    _backJoint = e.backJoint;
    _leftJoint = e.leftJoint;
    _rightJoint = e.rightJoint;
    _forwardConnectedEffect = e.forwardConnectedEffect;
    _backConnectedEffect = e.backConnectedEffect;
    _leftConnectedEffect = e.leftConnectedEffect;
    _rightConnectedEffect = e.rightConnectedEffect;
    _modelMat_Add_1 = e.modelMat_Add_1;
    _modelMat_Multi_2 = e.modelMat_Multi_2;
    _modelMat_Multi_3 = e.modelMat_Multi_3;
    _modelMat_Multi_5 = e.modelMat_Multi_5;
    _modelMat_Weapon = e.modelMat_Weapon;
}

void VehicleParts::OnCreate() {
    InGameEvents::Subscribe(this);
}

void VehicleParts::OnStart() {
    HideAllJoint();
    // The place MoveToDefaultPosition returns to, so the part must still stand in its supply slot
    // when OnStart runs.
    _defaultPartsPosInBuildArea = GetTransform().Position();
}

void VehicleParts::OnRemove() {
    InGameEvents::Dispose(this);
}

void VehicleParts::SetMultiplier(float multiplier, VehiclePartsType partsType, MultiplierCalcType calcType) {
    _multiplier = multiplier;
    _calcType = calcType;
    _partsType = partsType;
    if (WorldText* label = _multiplierText.Get()) {
        if (calcType == MultiplierCalcType::Multiplication) {
            label->SetText(fmt::format("x{}", multiplier));
            // A factor of 1 changes nothing, so its label is hidden; this is the case for a
            // cannon, whose rule is x1.
            if (multiplier <= 1) {
                label->Owner().SetActive(false);
            }
        } else if (calcType == MultiplierCalcType::Addition) {
            label->SetText(fmt::format("+{}", multiplier));
        }
    }
    std::shared_ptr<Material> material;
    switch (partsType) {
    case VehiclePartsType::Multi_2:
        material = _modelMat_Multi_2;
        break;
    case VehiclePartsType::Multi_3:
        material = _modelMat_Multi_3;
        break;
    case VehiclePartsType::Multi_5:
        material = _modelMat_Multi_5;
        break;
    case VehiclePartsType::Cannon:
        material = _modelMat_Weapon;
        break;
    default:
        material = _modelMat_Add_1;
        break;
    }
    for (const Handle<MeshRenderer>& mesh :
         {_partsBodyMesh, _forwardJointMesh, _backJointMesh, _leftJointMesh, _rightJointMesh}) {
        if (MeshRenderer* renderer = mesh.Get()) {
            renderer->SetSharedMaterial(material);
        }
    }
}

void VehicleParts::SetPlaced(bool isPlaced) {
    // Set before the event below, because this part's own handler ignores the event while the flag
    // is false.
    _isPlaced = isPlaced;
    if (isPlaced) {
        for (SceneObject* neighbour : GetNearParts()) {
            if (ParticleSystem* effect = EffectOf(SideOf(*neighbour))) {
                effect->Play();
            }
        }
        InGameEvents::Trigger(GameEventType::VehiclePartsPlaced);
        return;
    }
    // No event is raised on this path, so former neighbours keep their joints and multipliers
    // until they are next refreshed.
    HideAllJoint();
    MoveToDefaultPosition();
    if (VehicleWeapon* weapon = Owner().GetComponent<VehicleWeapon>()) {
        weapon->StopFire();
    }
}

void VehicleParts::MoveToDefaultPosition() {
    TweenSystem::Of(GetWorld()).Move(GetTransform(), _defaultPartsPosInBuildArea, 0.2f);
}

std::vector<SceneObject*> VehicleParts::GetNearParts() const {
    std::vector<SceneObject*> result;
    auto* physics = GetWorld().GetSystem<PhysicsWorld>();
    if (physics == nullptr) {
        return result;
    }
    const Transform& t = GetTransform();
    const Vec3 position = t.Position();
    const Vec3 forward = t.Forward();
    const Vec3 right = t.Right();
    const Vec3 up = t.Up();
    // Each ray starts one unit out and one unit up, then runs 2 units down, so it covers heights
    // from 1 above to 1 below this part's position. An unrotated part at (3, 0, 2) looks for its
    // forward neighbour from (3, 1, 3) down to (3, -1, 3).
    const Vec3 origins[4] = {position + forward + up, position - forward + up, position + right + up,
                             position - right + up};
    for (const Vec3& origin : origins) {
        RaycastHit hit;
        if (physics->Raycast(origin, -up, 2, LayerMaskNo::VEHICLE_PARTS, hit) && hit.collider != nullptr) {
            // The collider is expected on a child object, so its parent is taken as the part; a
            // collider without a parent is ignored.
            if (SceneObject* root = hit.collider->Owner().Parent()) {
                result.push_back(root);
            }
        }
    }
    return result;
}

VehicleParts::Side VehicleParts::SideOf(const SceneObject& neighbour) const {
    const Vec3 own = GetTransform().Position();
    const Vec3 other = neighbour.GetTransform().Position();
    if (other.z > own.z + 0.5f) {
        return Side::Forward;
    }
    if (other.z < own.z - 0.5f) {
        return Side::Back;
    }
    if (other.x < own.x - 0.5f) {
        return Side::Left;
    }
    if (other.x > own.x + 0.5f) {
        return Side::Right;
    }
    return Side::None;
}

SceneObject* VehicleParts::JointOf(Side side) const {
    switch (side) {
    case Side::Forward:
        return _forwardJoint.Get();
    case Side::Back:
        return _backJoint.Get();
    case Side::Left:
        return _leftJoint.Get();
    case Side::Right:
        return _rightJoint.Get();
    case Side::None:
        break;
    }
    return nullptr;
}

ParticleSystem* VehicleParts::EffectOf(Side side) const {
    switch (side) {
    case Side::Forward:
        return _forwardConnectedEffect.Get();
    case Side::Back:
        return _backConnectedEffect.Get();
    case Side::Left:
        return _leftConnectedEffect.Get();
    case Side::Right:
        return _rightConnectedEffect.Get();
    case Side::None:
        break;
    }
    return nullptr;
}

void VehicleParts::RefreshPartsState() {
    const std::vector<SceneObject*> neighbours = GetNearParts();
    // Clearing all four first drops joints towards parts that have since left.
    HideAllJoint();
    for (SceneObject* neighbour : neighbours) {
        if (SceneObject* joint = JointOf(SideOf(*neighbour))) {
            joint->SetActive(true);
        }
    }
    VehicleWeapon* weapon = Owner().GetComponent<VehicleWeapon>();
    // A part without a weapon is done once its joints are set; cannons that touch it read its
    // value themselves.
    if (weapon == nullptr) {
        return;
    }
    std::vector<JoinedPart> joined;
    joined.reserve(neighbours.size());
    for (SceneObject* neighbour : neighbours) {
        // Whatever lies on the parts layer without being a part is not a neighbour to count.
        if (const VehicleParts* part = neighbour->GetComponent<VehicleParts>()) {
            joined.push_back({part->Multiplier(), part->CalcType()});
        }
    }
    // An empty list gives multiplier 1 in normal play and 0 in creative mode.
    const FireMultiplier m = PartsJoining::Join(joined, GameSetting::General().IsCreative);
    weapon->SetFireMultiplier(m.multiplier, m.addition);
}

void VehicleParts::HideAllJoint() {
    for (const Handle<SceneObject>& joint : {_forwardJoint, _backJoint, _leftJoint, _rightJoint}) {
        if (SceneObject* object = joint.Get()) {
            object->SetActive(false);
        }
    }
}

void VehicleParts::OnTriggerEvent(GameEventType eventType) {
    // The event does not say which part was placed, so every placed part that hears it recomputes;
    // the flag keeps parts still in the supply out.
    if (eventType == GameEventType::VehiclePartsPlaced && _isPlaced) {
        RefreshPartsState();
    }
}

} // namespace crowdrig

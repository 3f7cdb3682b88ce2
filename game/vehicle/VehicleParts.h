#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/vehicle/MultiplierCalcType.h"
#include "game/vehicle/VehiclePartsType.h"

#include <memory>
#include <vector>

namespace crowdrig {

class Material;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class WorldText;

/// One block of the vehicle. Joins the parts in the four neighbouring cells: shows a joint
/// towards each, bursts when dropped next to them, and hands a cannon its fire multiplier.
class VehicleParts final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// What the part template sets.
    struct Editor {
        Handle<WorldText> multiplierText;
        Handle<MeshRenderer> partsBodyMesh, forwardJointMesh, backJointMesh, leftJointMesh, rightJointMesh;
        Handle<SceneObject> forwardJoint, backJoint, leftJoint, rightJoint;
        Handle<ParticleSystem> forwardConnectedEffect, backConnectedEffect, leftConnectedEffect,
            rightConnectedEffect;
        std::shared_ptr<Material> modelMat_Add_1, modelMat_Multi_2, modelMat_Multi_3, modelMat_Multi_5,
            modelMat_Weapon;
    };
    void SetEditorFields(const Editor& editor);

    /// Called by the supply right after it creates the part: value, rule, label and material.
    void SetMultiplier(float multiplier, VehiclePartsType partsType, MultiplierCalcType calcType);
    /// True when dropped on a grid cell (plays the bursts, raises VehiclePartsPlaced); false on
    /// a reset (hides the joints, stops a cannon, returns to the slot).
    void SetPlaced(bool isPlaced);
    /// A 0.2 s tween back to the supply slot.
    void MoveToDefaultPosition();
    /// Objects of the parts in the four neighbouring cells: forward, back, right, left.
    std::vector<SceneObject*> GetNearParts() const;
    /// Joints again, and a cannon's multiplier.
    void RefreshPartsState();
    void HideAllJoint();

    float Multiplier() const { return _multiplier; }
    void SetMultiplierValue(float multiplier) { _multiplier = multiplier; }
    MultiplierCalcType CalcType() const { return _calcType; }
    void SetCalcType(MultiplierCalcType calcType) { _calcType = calcType; }
    bool IsPlaced() const { return _isPlaced; }
    /// The kind given by SetMultiplier (a read accessor for tools that look at the supply).
    VehiclePartsType PartsType() const { return _partsType; }
    /// The supply slot the part returns to.
    Vec3 DefaultPosition() const { return _defaultPartsPosInBuildArea; }

    void OnTriggerEvent(GameEventType eventType) override;
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    enum class Side { None, Forward, Back, Left, Right };
    Side SideOf(const SceneObject& neighbour) const;
    SceneObject* JointOf(Side side) const;
    ParticleSystem* EffectOf(Side side) const;

    Handle<WorldText> _multiplierText;
    Handle<MeshRenderer> _partsBodyMesh;
    Handle<MeshRenderer> _forwardJointMesh;
    Handle<MeshRenderer> _backJointMesh;
    Handle<MeshRenderer> _leftJointMesh;
    Handle<MeshRenderer> _rightJointMesh;
    Handle<SceneObject> _forwardJoint;
    Handle<SceneObject> _backJoint;
    Handle<SceneObject> _leftJoint;
    Handle<SceneObject> _rightJoint;
    Handle<ParticleSystem> _forwardConnectedEffect;
    Handle<ParticleSystem> _backConnectedEffect;
    Handle<ParticleSystem> _leftConnectedEffect;
    Handle<ParticleSystem> _rightConnectedEffect;
    std::shared_ptr<Material> _modelMat_Add_1;
    std::shared_ptr<Material> _modelMat_Multi_2;
    std::shared_ptr<Material> _modelMat_Multi_3;
    std::shared_ptr<Material> _modelMat_Multi_5;
    std::shared_ptr<Material> _modelMat_Weapon;
    float _multiplier = 1;
    MultiplierCalcType _calcType = MultiplierCalcType::Multiplication;
    bool _isPlaced = false;
    Vec3 _defaultPartsPosInBuildArea{0};
    VehiclePartsType _partsType = VehiclePartsType::Add_1;
};

} // namespace crowdrig

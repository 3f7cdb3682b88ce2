#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace crowdrig {

class ParticleSystem;
class SceneObject;
class Stage;
class VehicleParts;

/// The cannon of a cannon part: fires crowd members at base rate × multiplier + addition,
/// short-lived previews while building and real fighters during each phase.
class VehicleWeapon final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// What the cannon template sets.
    struct Editor {
        float baseFireRate = 1;
        Handle<SceneObject> firePos;
        Handle<ParticleSystem> fireEffect;
        Handle<SceneObject> weaponModel;
        Handle<ParticleSystem> applyMultiplierEffect;
        TemplateId crowdTemplate;
        float baseFireRateCreative = 1;
    };
    void SetEditorFields(const Editor& editor);

    /// Fighters per second; 0 while the part is not placed.
    float TotalFireRate() const;
    /// From the joined parts, on every refresh of the part: restarts the preview firing.
    void SetFireMultiplier(float multiplier, float addition);
    void StopFire();
    /// The fire routine; the caller starts it and keeps its id.
    Routine StartFireJob(bool isPreview);

    /// The base rate of this build (creative or normal), for tools that compute rates.
    float BaseFireRate() const;
    float FireMultiplierValue() const { return _fireMultiplier; }
    float FireAdditionalValue() const { return _fireAdditionalValue; }
    bool IsFiring() const { return static_cast<bool>(_attackRoutine); }

    void OnTriggerEvent(GameEventType eventType) override;
    void OnCreate() override;
    void OnRemove() override;

private:
    void RestartFire(bool isPreview);
    void FireOnce(bool isPreview);
    /// Hands a just-created fighter the phase's enemies and, for a preview, its lifetime.
    void LaunchMember(SceneObject& member, bool isPreview);

    float _baseFireRate = 1;
    Handle<SceneObject> _firePos;
    Handle<ParticleSystem> _fireEffect;
    Handle<SceneObject> _weaponModel;
    Handle<ParticleSystem> _applyMultiplierEffect;
    TemplateId _crowdTemplate;
    float _baseFireRateCreative = 1;
    float _fireMultiplier = 1;
    float _fireAdditionalValue = 0;
    Handle<VehicleParts> _partsBase;
    Handle<Stage> _stage;
    RoutineId _attackRoutine;
    /// The running pop and the scale it started from: a refresh during a pop finishes the old
    /// one first, so quick drops in a row do not leave the cannon enlarged.
    TweenHandle _popTween;
    Vec3 _popRestScale{1};
};

} // namespace crowdrig

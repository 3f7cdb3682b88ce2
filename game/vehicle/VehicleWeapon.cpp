/*
 * Runs a cannon's firing as one routine that creates crowd members at a steady pace.
 * SetFireMultiplier stores the rate's factors and starts preview fire; PhaseStarted swaps it for
 * real fire if the part is placed, and the phase-ending events stop it. Starts go through
 * RestartFire, which stops the old routine first, so two never run together under _attackRoutine.
 */
#include "game/vehicle/VehicleWeapon.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/GameSounds.h"
#include "game/core/InGameEvents.h"
#include "game/core/TagName.h"
#include "game/crowd/CrowdPlayerCore.h"
#include "game/level/Stage.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/VehicleParts.h"

namespace crowdrig {

void VehicleWeapon::SetEditorFields(const Editor& e) {
    _baseFireRate = e.baseFireRate;
    _firePos = e.firePos;
    _fireEffect = e.fireEffect;
    _weaponModel = e.weaponModel;
    _applyMultiplierEffect = e.applyMultiplierEffect;
    _crowdTemplate = e.crowdTemplate;
    _baseFireRateCreative = e.baseFireRateCreative;
}

void VehicleWeapon::OnCreate() {
    InGameEvents::Subscribe(this);
    _partsBase = Owner().GetComponent<VehicleParts>();
    if (SceneObject* stage = GetWorld().FindWithTag(TagName::STAGE)) {
        _stage = stage->GetComponent<Stage>();
    }
}

void VehicleWeapon::OnRemove() {
    InGameEvents::Dispose(this);
}

float VehicleWeapon::BaseFireRate() const {
    return GameSetting::General().IsCreative ? _baseFireRateCreative : _baseFireRate;
}

float VehicleWeapon::TotalFireRate() const {
    const VehicleParts* part = _partsBase.Get();
    if (part == nullptr || !part->IsPlaced()) {
        return 0;
    }
    // Base 2, multiplier 3 and addition 1 give 7 per second; the addition is not multiplied.
    return BaseFireRate() * _fireMultiplier + _fireAdditionalValue;
}

void VehicleWeapon::SetFireMultiplier(float multiplier, float addition) {
    _fireMultiplier = multiplier;
    _fireAdditionalValue = addition;
    RestartFire(true);
    if (multiplier > 1 || addition > 0) {
        if (ParticleSystem* effect = _applyMultiplierEffect.Get()) {
            effect->Play();
        }
        TweenSystem& tweens = TweenSystem::Of(GetWorld());
        // The old scale must be restored before the next line but one reads it, or a size caught
        // in mid-pop would become the new rest scale.
        if (tweens.IsAlive(_popTween)) {
            tweens.Kill(_popTween);
            GetTransform().SetLocalScale(_popRestScale);
        }
        _popRestScale = GetTransform().LocalScale();
        // Two yoyo loops of 0.12 s: out to 1.4 and back, 0.24 s in all.
        _popTween =
            tweens.Scale(GetTransform(), 1.4f, 0.12f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    }
}

void VehicleWeapon::StopFire() {
    if (_attackRoutine) {
        StopRoutine(_attackRoutine);
        // Clearing the id makes IsFiring false and a second call harmless.
        _attackRoutine = {};
    }
}

void VehicleWeapon::RestartFire(bool isPreview) {
    StopFire();
    // A cannon with no rate has no routine at all, so IsFiring tells the truth.
    if (BaseFireRate() * _fireMultiplier + _fireAdditionalValue <= 0) {
        return;
    }
    _attackRoutine = StartRoutine(StartFireJob(isPreview));
}

Routine VehicleWeapon::StartFireJob(bool isPreview) {
    const float rate = BaseFireRate() * _fireMultiplier + _fireAdditionalValue;
    if (rate <= 0) {
        co_return;
    }
    // Worked out once per routine: a rate of 4 gives a pause of 0.25 s, and a changed rate takes
    // effect only through a restart.
    const float pause = 1.0f / rate;
    // The random first wait keeps cannons started by the same event from shooting in step.
    co_await Seconds{GetWorld().GetRandom().Range(0.0f, 0.5f)};
    // Has no exit of its own; StopFire ends it from outside.
    for (;;) {
        FireOnce(isPreview);
        co_await Seconds{pause};
    }
}

void VehicleWeapon::FireOnce(bool isPreview) {
    World& world = GetWorld();
    if (_crowdTemplate) {
        // Without a fire position the shot leaves from the cannon's own position.
        const Vec3 from = _firePos ? _firePos->GetTransform().Position() : GetTransform().Position();
        SceneObject& member = world.Instantiate(_crowdTemplate, from, QUAT_IDENTITY);
        member.GetTransform().SetRotation(LookRotation(GetTransform().Forward()));
        LaunchMember(member, isPreview);
    }
    if (ParticleSystem* effect = _fireEffect.Get()) {
        effect->Play();
    }
    // Preview shots while building stay in the background.
    GameSounds::Play(world, SoundCue::CannonShot, {.gain = isPreview ? 0.5f : 1.0f});
    if (SceneObject* model = _weaponModel.Get()) {
        TweenSystem& tweens = TweenSystem::Of(world);
        // Rewound punches are also killed: kept paused, one would pile up per shot.
        tweens.RewindTweensOf(model->GetTransform());
        tweens.KillTweensOf(model->GetTransform());
        tweens.PunchScale(model->GetTransform(), Vec3(0.2f), 0.3f, 10, 1);
    }
}

void VehicleWeapon::LaunchMember(SceneObject& member, bool isPreview) {
    CrowdPlayerCore* core = member.GetComponent<CrowdPlayerCore>();
    if (core == nullptr) {
        return;
    }
    const Stage* stage = _stage.Get();
    // Passes the address of the stage's enemies, or null when no stage was found in OnCreate.
    core->StartAction(stage != nullptr ? &stage->CurrentPhaseEnemies() : nullptr);
    if (isPreview) {
        core->DestroyWithLifetime(3);
    }
}

void VehicleWeapon::OnTriggerEvent(GameEventType eventType) {
    switch (eventType) {
    case GameEventType::PhaseStarted:
        // Comes before the placed check, so preview fire ends even for a cannon that gets no real
        // fire.
        StopFire();
        if (const VehicleParts* part = _partsBase.Get(); part != nullptr && part->IsPlaced()) {
            RestartFire(false);
        }
        break;
    case GameEventType::PhaseEnded:
    case GameEventType::LastPhaseEnded:
    case GameEventType::EnemyReachDeadArea:
        StopFire();
        break;
    default:
        break;
    }
}

} // namespace crowdrig

/*
 * Runs one enemy from waiting through fighting to a frozen corpse. OnCreate picks the visible
 * model, OnStart hands out the type and leaves the enemy invulnerable, and StartAction sets it
 * moving and attacking. Trigger entries bring in hits, which pass through PlaceHitEffects and
 * ApplyDamage and end in Death at zero health. From then on OnPhysicsStep times the corpse until
 * its ragdoll can freeze. The flags _isInvincible and _isDead gate these stages, and sibling
 * components reached through handles are skipped when absent.
 */
#include "game/battle/EnemyCore.h"

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/GameSounds.h"
#include "game/battle/EnemyAnimation.h"
#include "game/battle/EnemyHealth.h"
#include "game/battle/EnemyMovement.h"
#include "game/battle/PlayHaptic.h"
#include "game/battle/RagdollActivator.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerMaskNo.h"
#include "game/core/ListExtensions.h"
#include "game/core/TagName.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace crowdrig {

void EnemyCore::OnCreate() {
    InGameEvents::Subscribe(this);
    SceneObject& self = Owner();
    _rb = self.GetComponent<RigidBody>();
    _animation = self.GetComponent<EnemyAnimation>();
    _movement = self.GetComponent<EnemyMovement>();
    _health = self.GetComponent<EnemyHealth>();
    if (SceneObject* models = _charModels.Get()) {
        // Taken before a hit can shrink the model, since ApplyDamage uses it as the full-health
        // end of its scaling.
        _defaultCharScale = models->GetTransform().LocalScale();
    }
    ShowOneModel();
}

// Mesh and ragdoll are taken from the chosen child, so later material, skinning and corpse changes
// act on the variant that is shown. With no variants both handles stay null and those steps are
// skipped.
void EnemyCore::ShowOneModel() {
    SceneObject* models = _charModels.Get();
    if (models == nullptr || models->ChildCount() == 0) {
        return;
    }
    const int chosen = GetWorld().GetRandom().Range(0, static_cast<int>(models->ChildCount()));
    for (size_t i = 0; i < models->ChildCount(); ++i) {
        models->Child(i).SetActive(static_cast<int>(i) == chosen);
    }
    SceneObject& model = models->Child(static_cast<size_t>(chosen));
    _charMesh = model.GetComponentInChildren<SkinnedMeshRenderer>();
    _ragdoll = model.GetComponentInChildren<RagdollActivator>();
}

void EnemyCore::OnStart() {
    if (EnemyMovement* movement = _movement.Get()) {
        movement->SetEnemyType(_enemyType);
    }
    // This draws the starting health; before it the health is 0.
    if (EnemyHealth* health = _health.Get()) {
        health->SetEnemyType(_enemyType);
    }
    if (!_charMaterials.empty()) {
        const std::shared_ptr<Material>& material =
            ListExtensions::GetRandomElement(_charMaterials, GetWorld().GetRandom());
        ApplyCharMaterial(material);
        // The damage particles take the colour of the material just drawn, so they match this
        // enemy's body.
        if (ParticleSystem* effect = _damageEffect.Get(); effect != nullptr && material) {
            effect->SetStartColor(material->GetColor());
        }
    }
    if (SceneObject* attackArea = _attackArea.Get()) {
        attackArea->SetActive(false);
    }
    if (SkinnedMeshRenderer* mesh = _charMesh.Get(); mesh != nullptr && _skinInterval > 1) {
        mesh->SetSkinInterval(_skinInterval, SkinPhase(GetTransform().Position(), _skinInterval));
    }
    // StartAction has to come after this line, or the enemy would run and attack but ignore hits.
    _isInvincible = true;
}

// Cells are half a unit wide: x = 1.3 gives 2 and x = 1.6 gives 3. The cast goes through int32_t
// because converting a negative float straight to unsigned is undefined. The result lies in [0,
// interval), and interval must be at least 1 as it is the divisor.
int EnemyCore::SkinPhase(const Vec3& position, int interval) {
    // Neighbours in a formation land on different frames: a mixed hash of the spawn cell.
    auto h = static_cast<uint32_t>(static_cast<int32_t>(std::floor(position.x * 2))) * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(static_cast<int32_t>(std::floor(position.z * 2))) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<int>(h % static_cast<uint32_t>(interval));
}

// Pairs with the Subscribe in OnCreate.
void EnemyCore::OnRemove() {
    InGameEvents::Dispose(this);
}

MeshRenderer* EnemyCore::CharRenderer() const {
    const SkinnedMeshRenderer* mesh = _charMesh.Get();
    return mesh != nullptr ? mesh->Renderer() : nullptr;
}

void EnemyCore::ApplyCharMaterial(const std::shared_ptr<Material>& material) {
    if (MeshRenderer* renderer = CharRenderer()) {
        _hitFlash.Rest(*renderer, material);
    }
}

void EnemyCore::PlaceHitEffects(const Vec3& striker) {
    // Half-way between the enemy and the blow, at each effect's own height: where the hit lands.
    const Vec3 own = GetTransform().Position();
    for (const Handle<ParticleSystem>& handle : {_damageEffect, _strikeEffect}) {
        if (ParticleSystem* effect = handle.Get()) {
            Transform& t = effect->GetTransform();
            t.SetPosition({(own.x + striker.x) * 0.5f, t.Position().y, (own.z + striker.z) * 0.5f});
        }
    }
    // Only the sparks start here; the damage effect has just been moved and is played by
    // ApplyDamage.
    if (ParticleSystem* sparks = _strikeEffect.Get()) {
        sparks->Play();
    }
}

Transform* EnemyCore::TargetArea() const {
    SceneObject* area = _targetArea.Get();
    return area != nullptr ? &area->GetTransform() : nullptr;
}

void EnemyCore::StartAction() {
    if (EnemyMovement* movement = _movement.Get()) {
        movement->EnableMovement = true;
    }
    if (EnemyAnimation* animation = _animation.Get()) {
        animation->SetAnimation(EnemyAnimation::CharAnimation::Running);
    }
    // A repeated StartAction keeps the running loop instead of adding a second one that would
    // double the attacks.
    if (!_attackRoutine) {
        _attackRoutine = StartRoutine(AttackRoutine());
    }
    _isInvincible = false;
}

// Range is tested once per cooldown, so a crowd member arriving just after a test can wait a whole
// cooldown. The loop only sets the pose; the blow itself comes back through the clip event to
// OnAttack.
Routine EnemyCore::AttackRoutine() {
    co_await Seconds{GetWorld().GetRandom().Range(0.0f, ATTACK_OFFSET_MAX)};
    while (true) {
        if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) {
            if (physics->CheckSphere(GetTransform().Position(), ATTACK_RANGE, LayerMaskNo::PLAYER_CROWD)) {
                if (EnemyAnimation* animation = _animation.Get()) {
                    animation->SetAnimation(EnemyAnimation::CharAnimation::Attack);
                }
            }
        }
        co_await Seconds{_attackCoolTime};
    }
}

void EnemyCore::OnFrame() {
    if (_hitFlash.IsFlashing()) {
        _hitFlash.Advance(CharRenderer(), GetWorld().GetTime());
    }
}

void EnemyCore::OnPhysicsStep() {
    // Counted in physics steps, not frames, so that a long frame cannot take one sample at the top
    // of a bounce for a tenth of a second of rest; and a counter rather than a routine, since a
    // death in play makes no coroutine frame.
    if (!_isDead || _corpseFrozen) {
        return;
    }
    const float dt = GetWorld().GetTime().fixedDeltaTime;
    RagdollActivator* ragdoll = _ragdoll.Get();
    // Without a ragdoll the corpse counts as still, so the timer runs out and this step stops
    // doing work.
    const bool still = ragdoll == nullptr || ragdoll->IsStill(CORPSE_REST_SPEED, CORPSE_REST_SPIN);
    // One moving sample resets the count, so the rest has to be unbroken.
    _stillSeconds = still ? _stillSeconds + dt : 0;
    _corpseSeconds += dt;
    // Half a step of tolerance absorbs rounding in the summed floats. With a 0.02 s step, the
    // fifth still sample gives about 0.10 + 0.01 and passes 0.1, while the fourth gives 0.08 +
    // 0.01 and does not.
    const float halfStep = dt * 0.5f;
    if (_stillSeconds + halfStep >= CORPSE_REST_SECONDS || _corpseSeconds + halfStep >= CORPSE_FREEZE_DELAY) {
        _corpseFrozen = true;
        if (ragdoll != nullptr) {
            ragdoll->Freeze();
        }
    }
}

void EnemyCore::OnAttack() {
    SceneObject* area = _attackArea.Get();
    if (area == nullptr) {
        return;
    }
    area->SetActive(true);
    // The area may be gone when the delay ends, so the callback checks a handle instead of keeping
    // the pointer.
    Handle<SceneObject> handle = area;
    ExecWithDelay(STRIKE_WINDOW, [handle] {
        if (SceneObject* a = handle.Get()) {
            a->SetActive(false);
        }
    });
}

void EnemyCore::OnTriggerEnter(Collider& other) {
    SceneObject& object = other.Owner();
    if (object.CompareTag(TagName::DEAD_AREA)) {
        // The line fires once: the first enemy to cross it ends the level.
        other.SetEnabled(false);
        InGameEvents::Trigger(GameEventType::EnemyReachDeadArea);
        return;
    }
    if (object.CompareTag(TagName::PLAYER_ATTACK_AREA)) {
        // Covers hits before the phase starts, after the dead area was reached, and on a corpse.
        if (_isInvincible || _isDead) {
            return;
        }
        // Must precede ApplyDamage, which plays the damage effect at the place set here.
        PlaceHitEffects(object.GetTransform().Position());
        ApplyDamage(1);
        // ApplyDamage never kills by itself, so the caller checks for zero.
        if (EnemyHealth* health = _health.Get(); health != nullptr && health->CurrentHealth == 0) {
            Death();
        }
    }
}

void EnemyCore::ApplyDamage(int damage) {
    if (ParticleSystem* effect = _damageEffect.Get()) {
        effect->Play();
    }
    if (MeshRenderer* renderer = CharRenderer()) {
        _hitFlash.Flash(*renderer, GetWorld().GetTime());
    }
    GameSounds::Play(GetWorld(), SoundCue::EnemyHit);
    EnemyHealth* health = _health.Get();
    if (health == nullptr) {
        return;
    }
    health->Decrement(damage);
    if (SceneObject* models = _charModels.Get()) {
        // Blends linearly from corpse size to full size. With a default scale of 1, a corpse scale
        // of 0.6 and half the health left, the result is 0.6 + 0.4 * 0.5 = 0.8; at zero health it
        // is the corpse scale.
        models->GetTransform().SetLocalScale(_corpseCharScale +
                                             (_defaultCharScale - _corpseCharScale) * health->GetRatio());
    }
}

void EnemyCore::Death() {
    if (_isDead) {
        return;
    }
    if (EnemyMovement* movement = _movement.Get()) {
        movement->EnableMovement = false;
    }
    _isInvincible = true;
    _isDead = true;
    if (Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    if (SceneObject* target = _targetArea.Get()) {
        target->SetActive(false);
    }
    if (_corpseMaterial) {
        ApplyCharMaterial(_corpseMaterial);
    }
    if (SkinnedMeshRenderer* mesh = _charMesh.Get()) {
        // An interval of 4 drops to 2 for the fall, while 1 stays 1 and 0 is raised to 1. The
        // phase is worked out again because it has to stay below the new interval.
        const int interval = std::clamp(_skinInterval, 1, CORPSE_SKIN_INTERVAL);
        mesh->SetSkinInterval(interval, SkinPhase(GetTransform().Position(), interval));
    }
    if (RagdollActivator* ragdoll = _ragdoll.Get()) {
        ragdoll->Activate();
    }
    PlayHaptic(GetWorld(), HapticPulse::LightImpact);
    GameSounds::Play(GetWorld(), SoundCue::EnemyDeath);
    // Waiting a frame lets listeners run outside the trigger callback that led to Death.
    ExecNextFrame([] { InGameEvents::Trigger(GameEventType::EnemyDeath); });
}

// One enemy crossing the line stops every subscribed enemy and shields it from further hits.
void EnemyCore::OnTriggerEvent(GameEventType eventType) {
    if (eventType != GameEventType::EnemyReachDeadArea) {
        return;
    }
    _isInvincible = true;
    if (EnemyMovement* movement = _movement.Get()) {
        movement->EnableMovement = false;
    }
}

} // namespace crowdrig

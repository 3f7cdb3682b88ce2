#pragma once
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/EnemyAnimation.h"
#include "game/battle/EnemyHealth.h"
#include "game/battle/EnemyMovement.h"
#include "game/battle/HitFlash.h"
#include "game/battle/RagdollActivator.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/settings/EnemyType.h"

#include <memory>
#include <vector>

namespace crowdrig {

class Material;
class MeshRenderer;
class Transform;

/// The heart of one enemy: waits invulnerable until its phase, then runs ahead, attacks crowd
/// members close by, shrinks with each hit and dies into a ragdoll corpse.
class EnemyCore final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// Radius around the enemy within which a crowd member makes it attack.
    static constexpr float ATTACK_RANGE = 1.5f;
    /// How long the strike's trigger volume stays on.
    static constexpr float STRIKE_WINDOW = 0.2f;
    /// Upper end of the random wait before the first attack decision, so neighbours strike apart.
    static constexpr float ATTACK_OFFSET_MAX = 0.5f;
    /// A falling corpse is skinned one frame in this many: smooth enough for a fall, and the many
    /// corpses of a big fight cost half.
    static constexpr int CORPSE_SKIN_INTERVAL = 2;
    /// A corpse holds still for good (its bones leave the dynamics, so that the corpses of a fight
    /// cost the solver nothing) once it has lain still for CORPSE_REST_SECONDS, and at the latest
    /// this many seconds after death.
    static constexpr float CORPSE_FREEZE_DELAY = 3.0f;
    /// Still: every bone slower than CORPSE_REST_SPEED (metres per second) and turning slower than
    /// CORPSE_REST_SPIN (radians per second). A lying corpse's bones creep at a few centimetres a
    /// second and its small limbs tremble on their contacts at up to about half that spin, while
    /// one slumping onto its knees sinks at 0.2 m/s: the speed tells them apart, the spin only
    /// has to let the trembling through. A falling body stays under the speed for less than a
    /// tenth of a second, at the top of a bounce or as it starts to fall: something holds a
    /// corpse that is still longer.
    static constexpr float CORPSE_REST_SPEED = 0.1f;
    static constexpr float CORPSE_REST_SPIN = 2.5f;
    static constexpr float CORPSE_REST_SECONDS = 0.1f;

    // -- set on the template --------------------------------------------------------------------
    void SetEnemyType(EnemyType type) { _enemyType = type; }
    void SetAttackCoolTime(float seconds) { _attackCoolTime = seconds; }
    void SetCorpseCharScale(const Vec3& scale) { _corpseCharScale = scale; }
    void SetCharMaterials(std::vector<std::shared_ptr<Material>> materials) {
        _charMaterials = std::move(materials);
    }
    void SetCorpseMaterial(std::shared_ptr<Material> material) { _corpseMaterial = std::move(material); }
    /// Parent of the model variants; one of its children is shown per enemy.
    void SetCharModels(SceneObject& models) { _charModels = models; }
    void SetCollider(Collider& collider) { _collider = collider; }
    void SetAttackArea(SceneObject& area) { _attackArea = area; }
    void SetTargetArea(SceneObject& area) { _targetArea = area; }
    void SetDamageEffect(ParticleSystem& effect) { _damageEffect = effect; }
    /// Sparks played where a crowd member's blow lands; the damage effect is moved there too.
    void SetStrikeEffect(ParticleSystem& effect) { _strikeEffect = effect; }
    /// The shared material a struck enemy blinks in for HitFlash::SECONDS.
    void SetHitFlashMaterial(std::shared_ptr<Material> material) {
        _hitFlash.SetFlashMaterial(std::move(material));
    }
    /// While alive the model is skinned one frame in `frames`, enemies out of step with each other;
    /// a corpse falls skinned one frame in CORPSE_SKIN_INTERVAL (never less often than alive).
    void SetSkinInterval(int frames) { _skinInterval = frames; }
    int SkinInterval() const { return _skinInterval; }

    // -- the game's calls -----------------------------------------------------------------------
    /// Wakes the enemy at its phase's start: it runs, attacks and can be hit.
    void StartAction();
    /// Costs `damage` health points and shrinks the model toward the corpse size.
    void ApplyDamage(int damage);
    /// Turns the enemy into a corpse; `EnemyDeath` follows on the next frame. Only once.
    void Death();
    /// The attack animation's blow: opens the strike window.
    void OnAttack();

    bool IsDead() const { return _isDead; }
    bool IsInvincible() const { return _isInvincible; }
    EnemyType GetEnemyType() const { return _enemyType; }
    /// Where crowd members run to; its object goes inactive at death.
    Transform* TargetArea() const;
    EnemyHealth* Health() const { return _health.Get(); }
    EnemyMovement* Movement() const { return _movement.Get(); }
    EnemyAnimation* Animation() const { return _animation.Get(); }
    /// The skinned mesh of the model variant shown.
    SkinnedMeshRenderer* CharMesh() const { return _charMesh.Get(); }
    RagdollActivator* Ragdoll() const { return _ragdoll.Get(); }
    SceneObject* CharModels() const { return _charModels.Get(); }
    SceneObject* AttackArea() const { return _attackArea.Get(); }
    const Vec3& DefaultCharScale() const { return _defaultCharScale; }
    const Vec3& CorpseCharScale() const { return _corpseCharScale; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnRemove() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    Routine AttackRoutine();
    void ShowOneModel();
    static int SkinPhase(const Vec3& position, int interval);
    void ApplyCharMaterial(const std::shared_ptr<Material>& material);
    void PlaceHitEffects(const Vec3& striker);
    MeshRenderer* CharRenderer() const;

    EnemyType _enemyType = EnemyType::Crowd;
    float _attackCoolTime = 0;
    Vec3 _corpseCharScale{0};
    std::vector<std::shared_ptr<Material>> _charMaterials;
    std::shared_ptr<Material> _corpseMaterial;
    Handle<SceneObject> _charModels;
    Handle<Collider> _collider;
    Handle<SceneObject> _attackArea;
    Handle<SceneObject> _targetArea;
    Handle<ParticleSystem> _damageEffect;
    Handle<ParticleSystem> _strikeEffect;
    HitFlash _hitFlash;

    Handle<RigidBody> _rb;
    Handle<EnemyAnimation> _animation;
    Handle<EnemyMovement> _movement;
    Handle<EnemyHealth> _health;
    Handle<SkinnedMeshRenderer> _charMesh;
    Handle<RagdollActivator> _ragdoll;

    int _skinInterval = 1;
    bool _isInvincible = false;
    bool _isDead = false;
    bool _corpseFrozen = false;
    float _corpseSeconds = 0; // since death
    float _stillSeconds = 0;  // since the corpse last moved
    Vec3 _defaultCharScale{1};
    RoutineId _attackRoutine;
};

} // namespace crowdrig

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/crowd/CrowdPlayerType.h"

#include <string_view>
#include <vector>

namespace crowdrig {

class Collider;
class CrowdPlayerMovement;
class EnemyCore;
class MeshRenderer;
class ParticleSystem;
class PlayerHealth;
class SceneObject;
class Transform;

/// One fighter fired by a cannon: runs ahead, locks onto the first enemy target area it enters,
/// strikes the enemies it touches and dies from their strikes or when a phase starts or ends.
class CrowdPlayerCore final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// Name of the delayed call that DestroyWithLifetime schedules.
    static constexpr std::string_view DEATH_CALL = "Death";
    /// How long the strike's trigger volume stays on.
    static constexpr float ATTACK_WINDOW = 0.2f;
    /// From death to removal (no level started) or to the reset, inactive state.
    static constexpr float REMOVE_DELAY = 2.0f;
    static constexpr float DEATH_SCALE = 1.35f;
    static constexpr float DEATH_SCALE_DURATION = 0.15f;

    /// What the template sets.
    struct Editor {
        CrowdPlayerType playerType = CrowdPlayerType::Small;
        float attackCooltime = 0;
        Handle<SceneObject> charModels;
        Handle<Collider> charCollider;
        Handle<SceneObject> attackArea;
        Handle<ParticleSystem> attackEffect;
        Handle<ParticleSystem> deathEffect;
        /// The renderer that shows the shared running mesh (a small member only). Our renderer
        /// holds its mesh itself, so it stands for both the mesh filter and the mesh renderer.
        Handle<MeshRenderer> renderMeshFilter;
        Handle<MeshRenderer> renderMeshRenderer;
    };
    void SetEditorFields(const Editor& editor);

    /// Starts running. `currentPhaseEnemies` is the stage's list for the phase (the battle
    /// area's own list, not a copy); it must outlive the member, as the area does in a level.
    void StartAction(const std::vector<Handle<EnemyCore>>* currentPhaseEnemies);
    /// Dies after `lifetime` seconds unless something kills it first.
    void DestroyWithLifetime(float lifetime);
    /// Only the first call does anything.
    void Death();
    /// Lowers the health without testing for death.
    void ApplyDamage(int damage);

    CrowdPlayerType PlayerType() const { return _playerType; }
    bool IsDead() const { return _isDead; }
    bool IsStriking() const { return static_cast<bool>(_attackRoutine); }
    CrowdPlayerMovement* Movement() const;
    PlayerHealth* Health() const;
    SceneObject* AttackArea() const;
    SceneObject* CharModels() const;
    Collider* CharCollider() const;
    MeshRenderer* RenderMeshRenderer() const;
    const std::vector<Handle<EnemyCore>>* CurrentPhaseEnemies() const { return _currentPhaseEnemies; }

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;
    void OnTriggerEnter(Collider& other) override;
    void OnContactBegin(Collider& other) override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    Routine AttackRoutine();
    void Retarget(CrowdPlayerMovement& movement);
    void FinishDeath();

    CrowdPlayerType _playerType = CrowdPlayerType::Small;
    float _attackCooltime = 0;
    Handle<SceneObject> _charModels;
    Handle<Collider> _charCollider;
    Handle<SceneObject> _attackArea;
    Handle<ParticleSystem> _attackEffect;
    Handle<ParticleSystem> _deathEffect;
    Handle<MeshRenderer> _renderMeshFilter;
    Handle<MeshRenderer> _renderMeshRenderer;

    Handle<CrowdPlayerMovement> _movement;
    Handle<PlayerHealth> _health;
    const std::vector<Handle<EnemyCore>>* _currentPhaseEnemies = nullptr;
    bool _isDead = false;
    RoutineId _attackRoutine;
};

} // namespace crowdrig

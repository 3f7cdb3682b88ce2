/*
 * Carries a crowd member from creation through running and striking to death, and then to removal
 * or a reset for another use. Collision callbacks, game events and the delayed lifetime call drive
 * it. Every way to die meets in Death, which sets _isDead, stops movement and strikes, and leaves
 * the rest to FinishDeath after REMOVE_DELAY. A set _attackRoutine means the strike loop is
 * already running. StartAction has to supply the enemy list before an enemy's death can lead to a
 * new target.
 */
#include "game/crowd/CrowdPlayerCore.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/GameSounds.h"
#include "game/battle/EnemyCore.h"
#include "game/core/InGameEvents.h"
#include "game/core/LevelFlags.h"
#include "game/core/TagName.h"
#include "game/crowd/CrowdPlayerMovement.h"
#include "game/crowd/PlayerHealth.h"
#include "game/crowd/SharedSkinnedMeshes.h"

namespace crowdrig {

// Has to run before OnCreate, which switches the attack area off, and OnStart, which reads the
// player type and the renderers.
void CrowdPlayerCore::SetEditorFields(const Editor& e) {
    _playerType = e.playerType;
    _attackCooltime = e.attackCooltime;
    _charModels = e.charModels;
    _charCollider = e.charCollider;
    _attackArea = e.attackArea;
    _attackEffect = e.attackEffect;
    _deathEffect = e.deathEffect;
    _renderMeshFilter = e.renderMeshFilter;
    _renderMeshRenderer = e.renderMeshRenderer;
}

CrowdPlayerMovement* CrowdPlayerCore::Movement() const {
    return _movement.Get();
}
PlayerHealth* CrowdPlayerCore::Health() const {
    return _health.Get();
}
SceneObject* CrowdPlayerCore::AttackArea() const {
    return _attackArea.Get();
}
SceneObject* CrowdPlayerCore::CharModels() const {
    return _charModels.Get();
}
Collider* CrowdPlayerCore::CharCollider() const {
    return _charCollider.Get();
}
MeshRenderer* CrowdPlayerCore::RenderMeshRenderer() const {
    return _renderMeshRenderer.Get();
}

void CrowdPlayerCore::OnCreate() {
    InGameEvents::Subscribe(this);
    _movement = Owner().GetComponent<CrowdPlayerMovement>();
    _health = Owner().GetComponent<PlayerHealth>();
    // The area starts switched off; AttackRoutine turns it on for one ATTACK_WINDOW per strike.
    if (SceneObject* area = _attackArea.Get()) {
        area->SetActive(false);
    }
}

void CrowdPlayerCore::OnStart() {
    if (PlayerHealth* health = _health.Get()) {
        health->SetPlayerType(_playerType);
    }
    // Other types stop here, so their renderers are not subscribed to the shared running mesh.
    if (_playerType != CrowdPlayerType::Small) {
        return;
    }
    if (SharedSkinnedMeshes* shared = SharedSkinnedMeshes::Instance()) {
        shared->Subscribe(SharedSkinnedMesheType::SmallPlayerRunning, _renderMeshFilter.Get(),
                          _renderMeshRenderer.Get());
    }
}

void CrowdPlayerCore::OnRemove() {
    // Pairs with the Subscribe in OnCreate, so that no event is sent to a member that is gone.
    InGameEvents::Dispose(this);
}

void CrowdPlayerCore::StartAction(const std::vector<Handle<EnemyCore>>* currentPhaseEnemies) {
    _currentPhaseEnemies = currentPhaseEnemies;
    // Movement is off by default and switched off again by Death, so a reused member needs this
    // call once more before it runs.
    if (CrowdPlayerMovement* movement = _movement.Get()) {
        movement->SetEnableMovement(true);
    }
}

void CrowdPlayerCore::DestroyWithLifetime(float lifetime) {
    ScheduleCall(DEATH_CALL, lifetime, [this] { Death(); });
}

void CrowdPlayerCore::ApplyDamage(int damage) {
    if (PlayerHealth* health = _health.Get()) {
        health->Decrement(damage);
    }
}

void CrowdPlayerCore::OnTriggerEnter(Collider& other) {
    const SceneObject& object = other.Owner();
    if (object.CompareTag(TagName::ENEMY_ATTACK_AREA)) {
        // A dead member stays in the world for REMOVE_DELAY and can still enter areas; it takes no
        // more damage.
        if (_isDead) {
            return;
        }
        ApplyDamage(1);
        // ApplyDamage does not test for death, so the health is read back here: a member at 1
        // drops to 0 and dies. One without a health component survives strikes.
        if (const PlayerHealth* health = _health.Get(); health != nullptr && health->CurrentHealth() == 0) {
            Death();
        }
    } else if (object.CompareTag(TagName::ENEMY_TARGET_AREA)) {
        CrowdPlayerMovement* movement = _movement.Get();
        // The first target is kept when the member enters further areas. An inactive target still
        // counts as one here; Retarget replaces it at an enemy's death.
        if (movement != nullptr && movement->MoveTarget() == nullptr) {
            movement->SetTarget(&other.Owner().GetTransform());
        }
    } else if (object.CompareTag(TagName::CROWD_DEAD_AREA)) {
        Death();
    }
}

void CrowdPlayerCore::OnContactBegin(Collider& other) {
    // One strike loop serves all contacts: touching a second enemy must not start another. The
    // loop is not tied to the contact and goes on until Death stops it.
    if (_attackRoutine || _isDead) {
        return;
    }
    // The enemy's tag sits on its collider or on the body that carries it.
    bool isEnemy = other.Owner().CompareTag(TagName::ENEMY);
    if (!isEnemy) {
        const RigidBody* body = other.AttachedRigidBody();
        isEnemy = body != nullptr && body->Owner().CompareTag(TagName::ENEMY);
    }
    if (isEnemy) {
        _attackRoutine = StartRoutine(AttackRoutine());
    }
}

Routine CrowdPlayerCore::AttackRoutine() {
    for (;;) {
        if (SceneObject* area = _attackArea.Get()) {
            area->SetActive(true);
            // The delayed call holds a handle, not the raw pointer, because the area may be gone
            // when the window closes.
            Handle<SceneObject> handle = area;
            ExecWithDelay(ATTACK_WINDOW, [handle] {
                if (SceneObject* a = handle.Get()) {
                    a->SetActive(false);
                }
            });
        }
        if (ParticleSystem* effect = _attackEffect.Get()) {
            effect->Play();
        }
        GameSounds::Play(GetWorld(), SoundCue::MemberStrike);
        // The cooldown counts from the start of the strike and so includes the window: at 1 s the
        // area is on for 0.2 s and off for 0.8 s.
        co_await Seconds{_attackCooltime};
    }
}

void CrowdPlayerCore::OnTriggerEvent(GameEventType eventType) {
    // A member that FinishDeath has put aside is inactive but still subscribed; without this test
    // a phase event would run Death on it again.
    if (!Owner().IsActiveInHierarchy()) {
        return;
    }
    switch (eventType) {
    case GameEventType::PhaseStarted:
    case GameEventType::PhaseEnded:
    case GameEventType::LastPhaseEnded:
        Death();
        break;
    case GameEventType::EnemyDeath:
        // Every member hears each death, and few have lost their target: the pick is paid only by those.
        if (_currentPhaseEnemies == nullptr) {
            // StartAction has not supplied a list yet, so there is nothing to pick from.
            break;
        }
        if (CrowdPlayerMovement* movement = _movement.Get(); movement != nullptr && movement->LostTarget()) {
            Retarget(*movement);
        }
        break;
    default:
        break;
    }
}

// Expects a non-null enemy list, which OnTriggerEvent has tested. With no enemy living, or no
// target area on the chosen one, the old target stays.
void CrowdPlayerCore::Retarget(CrowdPlayerMovement& movement) {
    // The first living enemy of a uniform shuffle is a uniform pick among the living ones; one
    // pass picks it without reordering the stage's list.
    Random& random = GetWorld().GetRandom();
    EnemyCore* chosen = nullptr;
    int living = 0;
    for (const Handle<EnemyCore>& handle : *_currentPhaseEnemies) {
        EnemyCore* enemy = handle.Get();
        if (enemy == nullptr || enemy->IsDead()) {
            continue;
        }
        ++living;
        // The nth living enemy replaces the choice with chance 1/n. Of three, the first is taken
        // for certain and then kept with chances 1/2 and 2/3, which makes 1/3, the same as for the
        // others.
        if (random.Range(0, living) == 0) {
            chosen = enemy;
        }
    }
    if (chosen != nullptr) {
        if (Transform* area = chosen->TargetArea()) {
            movement.SetTarget(area);
        }
    }
}

void CrowdPlayerCore::Death() {
    // The guard holds until FinishDeath clears the flag, after which a reused member can die
    // again.
    if (_isDead) {
        return;
    }
    _isDead = true;
    // Drops the pending lifetime call. With a lifetime of 10 s, a member struck down at 4 s is
    // reset at 6 s, and the old call would kill it again at 10 s.
    CancelAllCalls();
    if (CrowdPlayerMovement* movement = _movement.Get()) {
        movement->SetEnableMovement(false);
    }
    if (Collider* collider = _charCollider.Get()) {
        collider->SetEnabled(false);
    }
    if (SharedSkinnedMeshes* shared = SharedSkinnedMeshes::Instance()) {
        shared->Dispose(SharedSkinnedMesheType::SmallPlayerRunning, _renderMeshFilter.Get(),
                        _renderMeshRenderer.Get());
    }
    if (_attackRoutine) {
        StopRoutine(_attackRoutine);
        // Clearing the id makes IsStriking false and lets OnContactBegin start a new loop after a
        // reset.
        _attackRoutine = {};
    }
    if (SceneObject* models = _charModels.Get()) {
        Transform& transform = models->GetTransform();
        // The tween dies with the models, which go with this object: `this` outlives it.
        TweenSystem::Of(GetWorld())
            .Scale(transform, transform.LocalScale() * DEATH_SCALE, DEATH_SCALE_DURATION)
            .SetEase(Ease::Linear)
            .OnComplete([this] {
                // The effect plays when the swelling ends, 0.15 s after death, just as the models
                // vanish. A member without models plays none.
                if (ParticleSystem* effect = _deathEffect.Get()) {
                    effect->Play();
                }
                if (SceneObject* m = _charModels.Get()) {
                    m->SetActive(false);
                }
            });
    }
    // Two seconds leave room for the 0.15 s swelling and for the effect before the object is
    // removed or switched off.
    ExecWithDelay(REMOVE_DELAY, [this] { FinishDeath(); });
}

void CrowdPlayerCore::FinishDeath() {
    if (!LevelFlags::LevelStarted()) {
        GetWorld().Remove(Owner());
        return;
    }
    // Undoes what Death did to the flag, health, models and collider, so the object can be used
    // again. Movement stays off until the next StartAction.
    _isDead = false;
    if (PlayerHealth* health = _health.Get()) {
        health->ResetHealth();
    }
    if (SceneObject* models = _charModels.Get()) {
        models->SetActive(true);
    }
    if (Collider* collider = _charCollider.Get()) {
        collider->SetEnabled(true);
    }
    Owner().SetActive(false);
}

} // namespace crowdrig

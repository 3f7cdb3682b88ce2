/*
 * Picks the crowd or boss template by the spawner's type, creates the enemy beside the spawner
 * object and turns it along the spawner's forward. A positive radius is then written to the sphere
 * collider on the enemy's target area.
 */
#include "game/battle/EnemySpawner.h"

#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/EnemyCore.h"

namespace crowdrig {

SceneObject* EnemySpawner::Spawn() {
    const TemplateId id = _enemyType == EnemyType::Boss ? _enemyBossTemplate : _enemyCrowdTemplate;
    if (!id) {
        return nullptr;
    }
    const Transform& spawner = GetTransform();
    SceneObject& enemy = GetWorld().Instantiate(id, spawner.Position(), QUAT_IDENTITY, Owner().Parent());
    Transform& placed = enemy.GetTransform();
    // LookAt takes a point, so the forward direction is added to the enemy's own position.
    placed.LookAt(placed.Position() + spawner.Forward());
    // A missing core, target area or sphere skips only the resize; the enemy is still returned.
    if (_targetAreaRadius > 0) {
        const EnemyCore* core = enemy.GetComponent<EnemyCore>();
        Transform* area = core != nullptr ? core->TargetArea() : nullptr;
        if (SphereCollider* volume =
                area != nullptr ? area->Owner().GetComponent<SphereCollider>() : nullptr) {
            volume->SetRadius(_targetAreaRadius);
        }
    }
    return &enemy;
}

} // namespace crowdrig

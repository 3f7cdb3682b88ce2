#include "game/battle/EnemySpawner.h"

#include "engine/core/World.h"

namespace crowdrig {

SceneObject* EnemySpawner::Spawn() {
    const TemplateId id = _enemyType == EnemyType::Boss ? _enemyBossTemplate : _enemyCrowdTemplate;
    if (!id) {
        return nullptr;
    }
    const Transform& spawner = GetTransform();
    SceneObject& enemy = GetWorld().Instantiate(id, spawner.Position(), QUAT_IDENTITY, Owner().Parent());
    Transform& placed = enemy.GetTransform();
    placed.LookAt(placed.Position() + spawner.Forward());
    return &enemy;
}

} // namespace crowdrig

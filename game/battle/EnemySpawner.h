#pragma once
#include "engine/core/Component.h"
#include "engine/core/TemplateRegistry.h"
#include "game/settings/EnemyType.h"

namespace crowdrig {

class SceneObject;

/// A marker in a battle content where one enemy appears, running along the marker's forward.
class EnemySpawner final : public Component {
public:
    void SetEnemyType(EnemyType type) { _enemyType = type; }
    EnemyType GetEnemyType() const { return _enemyType; }
    void SetEnemyCrowdTemplate(TemplateId id) { _enemyCrowdTemplate = id; }
    void SetEnemyBossTemplate(TemplateId id) { _enemyBossTemplate = id; }
    /// The radius the spawned enemy's target area gets; 0 keeps its template's.
    void SetTargetAreaRadius(float radius) { _targetAreaRadius = radius; }

    /// Makes the enemy of the spawner's type at its position, as a sibling of the spawner, with
    /// no rotation but the spawner's forward. Returns it (null when the template is not set).
    SceneObject* Spawn();

private:
    EnemyType _enemyType = EnemyType::Crowd;
    TemplateId _enemyCrowdTemplate;
    TemplateId _enemyBossTemplate;
    float _targetAreaRadius = 0;
};

} // namespace crowdrig

#pragma once
#include "game/settings/EnemyType.h"

namespace crowdrig {

class SceneObject;
class World;

/// Builders of the two enemy templates: a red crowd fighter and a broad crowned boss.
class EnemyTemplates final {
public:
    /// Number of model variants under each enemy's "CharModels".
    static constexpr int MODEL_VARIANTS = 3;

    static SceneObject& Build(World& world, EnemyType type);
};

} // namespace crowdrig

#pragma once
#include "engine/anim/AnimatorGraph.h"
#include "game/settings/EnemyType.h"

#include <array>
#include <memory>

namespace crowdrig {

class SceneObject;
class World;

/// Builders of the two enemy templates: a red crowd fighter and a broad crowned boss.
class EnemyTemplates final {
public:
    /// Number of model variants under each enemy's "CharModels".
    static constexpr int MODEL_VARIANTS = 3;

    /// Controller graphs are the same for every copy of a model variant: built once, shared.
    struct GraphCache {
        std::array<std::array<std::shared_ptr<const AnimatorGraph>, MODEL_VARIANTS>, 2> graphs;
    };

    static SceneObject& Build(World& world, EnemyType type, GraphCache& cache);
};

} // namespace crowdrig

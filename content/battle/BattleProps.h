#pragma once
#include "content/battle/BattlePropPlan.h"

namespace crowdrig {

class SceneObject;
class World;

/// Builds battle contents and their props from checked layouts.
class BattleProps final {
public:
    /// The content root with every prop under it, as a new root object.
    static SceneObject& BuildContent(World& world, const BattleContentPlan& plan);
    /// One prop under `parent`. A template name no longer registered gives one error line and an
    /// empty placeholder.
    static SceneObject& BuildProp(World& world, const BattlePropPlan& plan, SceneObject& parent);
};

} // namespace crowdrig

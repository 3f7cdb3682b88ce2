#pragma once
#include "content/stage/StageLayout.h"

namespace crowdrig {

class SceneObject;
class World;

/// Colours of the stage, from the art direction.
struct StagePalette {
    static constexpr uint32_t LANE = 0xF2E3C4;
    static constexpr uint32_t EDGE = 0x6FB04A;
    static constexpr uint32_t BATTLE_PAD = 0xE8D3A8;
    static constexpr uint32_t DASH = 0xFFFFFF;
    static constexpr uint32_t GOAL_PILLAR = 0x0A84FF;
    static constexpr uint32_t GOAL_BANNER = 0xFFC933;
    static constexpr uint32_t CONFETTI_A = 0xFF453A;
    static constexpr uint32_t CONFETTI_B = 0x0A84FF;
};

/// Builds the stage of `layout` as a new root object tagged "Stage": the road, one battle area
/// per entry with its route points, content lists and dead area, and the goal area with its
/// confetti. Called inside a template build, so every component sees its fields when created.
SceneObject& BuildStage(World& world, const StageLayout& layout);

} // namespace crowdrig

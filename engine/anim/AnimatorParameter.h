#pragma once
#include "engine/anim/AnimHash.h"

#include <string>

namespace crowdrig {

enum class AnimatorParameterType { Bool = 0, Int = 1, Float = 2, Trigger = 3 };

/// One declared parameter of a controller graph, with the value a fresh controller starts from.
struct AnimatorParameter {
    std::string name;
    AnimId id;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0; // bools and triggers: 0 or 1; ints are whole numbers
};

} // namespace crowdrig

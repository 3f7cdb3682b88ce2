#pragma once
#include "engine/anim/AnimHash.h"
#include "engine/anim/StateBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace crowdrig {

/// A named state of one layer: the clip it plays and the behaviours run on entry.
struct AnimatorState {
    std::string name;
    AnimId id;
    int clip = -1; // index into the graph's clips; -1 holds the pose below
    float speed = 1;
    std::vector<std::shared_ptr<const StateBehaviour>> behaviours;
};

} // namespace crowdrig

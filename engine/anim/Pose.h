#pragma once
#include "engine/math/Math.h"

#include <vector>

namespace crowdrig {

/// Local position and rotation of every bone of a skeleton, in the skeleton's bone order.
struct Pose {
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;

    size_t Size() const { return rotations.size(); }
    void Resize(size_t boneCount) {
        positions.resize(boneCount, Vec3(0));
        rotations.resize(boneCount, QUAT_IDENTITY);
    }
};

} // namespace crowdrig

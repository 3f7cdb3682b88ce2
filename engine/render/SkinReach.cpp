#include "engine/render/SkinReach.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace crowdrig {

// Compared as bytes below: a sphere is four floats with nothing between them.
static_assert(sizeof(BoundingSphere) == 4 * sizeof(float));

bool SkinReach::Holds(const BoundingSphere& local, const std::vector<Mat4>& bones) const {
    // Bit for bit: the same bits give the same reach, and comparing them costs a fraction of
    // working it out again.
    return !bones.empty() && bones.size() == _bones.size() &&
           std::memcmp(&local, &_local, sizeof(local)) == 0 &&
           std::memcmp(bones.data(), _bones.data(), bones.size() * sizeof(Mat4)) == 0;
}

const BoundingSphere& SkinReach::Of(const BoundingSphere& local, const std::vector<Mat4>& bones) {
    if (Holds(local, bones)) {
        return _reach;
    }
    const Vec3 c = local.center;
    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high(-std::numeric_limits<float>::max());
    float scale = 0;
    for (const Mat4& bone : bones) {
        const Vec3 at = Vec3(bone[0]) * c.x + Vec3(bone[1]) * c.y + Vec3(bone[2]) * c.z + Vec3(bone[3]);
        low = glm::min(low, at);
        high = glm::max(high, at);
        scale = std::max(scale, LargestScaleSquared(bone));
    }
    _reach = {(low + high) * 0.5f, glm::distance(low, high) * 0.5f + local.radius * std::sqrt(scale)};
    _bones.assign(bones.begin(), bones.end());
    _local = local;
    return _reach;
}

} // namespace crowdrig

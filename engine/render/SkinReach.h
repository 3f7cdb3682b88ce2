#pragma once
#include "engine/math/Math.h"
#include "engine/render/BoundingSphere.h"

#include <vector>

namespace crowdrig {

/// Where a skinned mesh may reach in its object's space once posed by its bones: a mesh's
/// sphere carried by each bone. Kept from the last ask while the bones and the sphere stay the
/// same, as they do for a corpse at rest or a figure between the frames its skin is taken on.
class SkinReach final {
public:
    /// Every posed vertex lies between its bones' copies of it: the bones' copies of the
    /// sphere's centre are boxed, and the box's sphere grown by the radius at the largest bone
    /// scale. `bones` is not empty.
    const BoundingSphere& Of(const BoundingSphere& local, const std::vector<Mat4>& bones);

private:
    bool Holds(const BoundingSphere& local, const std::vector<Mat4>& bones) const;

    std::vector<Mat4> _bones; // as last asked about
    BoundingSphere _local;
    BoundingSphere _reach;
};

} // namespace crowdrig

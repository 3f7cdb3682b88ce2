#pragma once
#include "engine/math/Math.h"
#include "engine/render/BoundingSphere.h"

#include <array>

namespace crowdrig {

/// The six planes of a camera's view volume, taken from its view-projection matrix (clip depth
/// -1..1, as GL has it), for asking whether something may be on screen.
class Frustum final {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// False only when the sphere lies wholly outside one of the planes: what straddles an edge
    /// is seen.
    bool MaySee(const BoundingSphere& sphere) const;

private:
    std::array<Vec4, 6> _planes; // xyz the inward unit normal, w the offset: inside when >= 0
};

} // namespace crowdrig

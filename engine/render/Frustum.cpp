#include "engine/render/Frustum.h"

#include <array>
#include <limits>

namespace crowdrig {

Frustum::Frustum(const Mat4& m) {
    // A clip point is inside when -w <= x, y, z <= w; each bound is a plane in the world.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const std::array<Vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                        row3 - row1, row3 + row2, row3 - row2};
    // The spare lanes: everything is far inside them.
    _w[1][2] = _w[1][3] = std::numeric_limits<float>::max();
    for (size_t i = 0; i < planes.size(); ++i) {
        const float length = glm::length(Vec3(planes[i]));
        // A degenerate plane hides nothing.
        const Vec4 plane = length > 0 ? planes[i] / length : Vec4(0, 0, 0, 1);
        _x[i / 4][i % 4] = plane.x;
        _y[i / 4][i % 4] = plane.y;
        _z[i / 4][i % 4] = plane.z;
        _w[i / 4][i % 4] = plane.w;
    }
}

} // namespace crowdrig

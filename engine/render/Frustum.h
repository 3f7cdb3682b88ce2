#pragma once
#include "engine/math/Math.h"
#include "engine/render/BoundingSphere.h"

#include <bit>

namespace crowdrig {

/// The six planes of a camera's view volume, taken from its view-projection matrix (clip depth
/// -1..1, as GL has it), for asking whether something may be on screen.
class Frustum final {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// False only when the sphere lies wholly outside one of the planes: what straddles an edge
    /// is seen.
    bool MaySee(const BoundingSphere& sphere) const {
        // Asked a few thousand times a frame: four planes at a time, without a branch per plane.
        const Lanes first =
            _x[0] * sphere.center.x + _y[0] * sphere.center.y + _z[0] * sphere.center.z + _w[0];
        const Lanes second =
            _x[1] * sphere.center.x + _y[1] * sphere.center.y + _z[1] * sphere.center.z + _w[1];
        const auto outside = (first < -sphere.radius) | (second < -sphere.radius);
        // The four answers read as two halves: two lanes to fold instead of four.
        const auto halves = std::bit_cast<Halves>(outside);
        return (halves[0] | halves[1]) == 0;
    }

private:
    // Four floats side by side, as GCC and Clang vectorise them (SSE, NEON, WebAssembly SIMD).
    typedef float Lanes __attribute__((vector_size(16)));
    typedef long long Halves __attribute__((vector_size(16)));
    // Six planes and two that hide nothing, in two fours, each coordinate of them side by side.
    // A plane: the inward unit normal (x, y, z) and the offset w; inside when the distance is >= 0.
    Lanes _x[2]{};
    Lanes _y[2]{};
    Lanes _z[2]{};
    Lanes _w[2]{};
};

} // namespace crowdrig

#pragma once
#include "engine/math/Math.h"

namespace crowdrig {

/// `a * b` for two placements (bottom rows 0, 0, 0, 1), summed in the order of the full product,
/// so the values are those of `a * b` without the terms that multiply by b's bottom row.
inline Mat4 AffineProduct(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int column = 0; column < 3; ++column) {
        out[column] = a[0] * b[column][0] + a[1] * b[column][1] + a[2] * b[column][2];
    }
    out[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return out;
}

} // namespace crowdrig

#pragma once

namespace crowdrig {

/// How a path tween runs through its points (straight segments, in full 3D).
struct PathOptions {
    /// Adds a last segment back to where the path began.
    bool closed = false;
    /// Samples per segment in the length table; straight segments are exact at any value >= 1.
    int resolution = 10;
    /// When >= 0, the target turns to face the point this fraction of the path's length ahead.
    float lookAhead = -1;
};

} // namespace crowdrig

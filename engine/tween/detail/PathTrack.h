#pragma once
#include "engine/math/Math.h"

#include <vector>

namespace crowdrig::detail {

/// The geometry of a path tween: straight segments through its points, measured by length, so
/// that equal steps of progress cover equal distances.
class PathTrack final {
public:
    /// `start` is where the target stands when the tween begins; `points` follow it.
    void Build(const Vec3& start, const std::vector<Vec3>& points, bool closed, int resolution);
    void Clear();

    float Length() const { return _length; }
    bool IsClosed() const { return _closed; }
    const Vec3& Start() const { return _points.front(); }
    const Vec3& End() const { return _points.back(); }
    /// The point `distance` along the path; exactly the first or last point at the ends.
    Vec3 PointAt(float distance) const;
    /// The point `distance` along the path, wrapping round a closed path and running on along
    /// the last segment past the end of an open one, so a look-ahead always has a direction.
    Vec3 LookPointAt(float distance) const;

private:
    std::vector<Vec3> _points;   // start, the given points, and the start again when closed
    std::vector<float> _lengths; // cumulative length at each sample
    std::vector<Vec3> _samples;  // `resolution` samples per segment
    float _length = 0;
    bool _closed = false;
};

} // namespace crowdrig::detail

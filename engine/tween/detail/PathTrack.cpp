/*
 * Turns path points into samples with running lengths, so that a distance can be looked up as a
 * point. Build fills the tables; PointAt clamps the distance and searches them, and LookPointAt
 * first wraps it or runs on past the end.
 */
#include "engine/tween/detail/PathTrack.h"

#include <algorithm>

namespace crowdrig::detail {

void PathTrack::Build(const Vec3& start, const std::vector<Vec3>& points, bool closed, int resolution) {
    _closed = closed;
    _points.clear();
    _points.push_back(start);
    _points.insert(_points.end(), points.begin(), points.end());
    if (closed) {
        _points.push_back(start);
    }
    // A resolution below 1 still gives each segment its end point.
    const int perSegment = std::max(resolution, 1);
    _samples.clear();
    _lengths.clear();
    _samples.push_back(start);
    _lengths.push_back(0);
    for (size_t i = 0; i + 1 < _points.size(); ++i) {
        for (int s = 1; s <= perSegment; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(perSegment);
            // The last sample of a segment is its end point itself, not a rounded lerp.
            const Vec3 p = s == perSegment ? _points[i + 1] : glm::mix(_points[i], _points[i + 1], t);
            _lengths.push_back(_lengths.back() + glm::distance(_samples.back(), p));
            _samples.push_back(p);
        }
    }
    _length = _lengths.back();
}

void PathTrack::Clear() {
    _points.clear();
    _samples.clear();
    _lengths.clear();
    _length = 0;
}

Vec3 PathTrack::PointAt(float distance) const {
    if (_samples.empty()) {
        return Vec3(0);
    }
    if (distance <= 0) {
        return _samples.front();
    }
    if (distance >= _length) {
        return _samples.back();
    }
    // With lengths 0, 2, 5 and a distance of 3, hi is 2, lo is 1 and t is 1/3. The checks above
    // keep hi between 1 and the last index.
    const auto it = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    const size_t hi = static_cast<size_t>(it - _lengths.begin());
    const size_t lo = hi - 1;
    const float span = _lengths[hi] - _lengths[lo];
    const float t = span > 0 ? (distance - _lengths[lo]) / span : 0;
    return glm::mix(_samples[lo], _samples[hi], t);
}

Vec3 PathTrack::LookPointAt(float distance) const {
    if (_length <= 0) {
        return PointAt(0);
    }
    if (_closed) {
        // fmod keeps the sign: on a length of 10, -3 stays -3 and becomes 7 below.
        float d = std::fmod(distance, _length);
        return PointAt(d < 0 ? d + _length : d);
    }
    if (distance <= _length) {
        return PointAt(distance);
    }
    // Past the end: carry on in the direction of the last segment with any length.
    for (size_t i = _points.size() - 1; i > 0; --i) {
        const Vec3 d = _points[i] - _points[i - 1];
        const float len = glm::length(d);
        // Repeated points make a segment with no direction to follow.
        if (len > 1e-6f) {
            return _points.back() + d / len * (distance - _length);
        }
    }
    return _points.back();
}

} // namespace crowdrig::detail

/*
 * Tests whether two shapes (spheres, capsules, oriented boxes) overlap, and finds where a ray
 * first enters one. Spheres and capsules are handled as a core, a point or a segment, thickened by
 * a radius, so their overlap tests compare a squared core distance with a squared radius; two
 * boxes go through a separating-axis test instead. ShapesOverlap and RayHitsShape pick the helper
 * by shape kind. The helpers keep no state, and the ray tests need a direction of unit length.
 */
#include "engine/physics/detail/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace crowdrig::detail {

Aabb WorldShape::Bounds() const {
    switch (kind) {
    case ShapeKind::Sphere:
        return {center - Vec3(radius), center + Vec3(radius)};
    case ShapeKind::Capsule:
        return {glm::min(p0, p1) - Vec3(radius), glm::max(p0, p1) + Vec3(radius)};
    case ShapeKind::Box: {
        // A turned box reaches along a world axis by the sum of its half sizes, each weighted by
        // how far its own axis points that way. Turned 45 degrees about z, half sizes 2 and 1
        // reach 0.707 * 2 + 0.707 * 1, about 2.12, along x and y.
        const Vec3 extent =
            glm::abs(axes[0]) * halfSize.x + glm::abs(axes[1]) * halfSize.y + glm::abs(axes[2]) * halfSize.z;
        return {center - extent, center + extent};
    }
    }
    return {};
}

namespace {

float Dot(const Vec3& a, const Vec3& b) {
    return glm::dot(a, b);
}

float DistanceSqToBox(const WorldShape& box, const Vec3& p) {
    const Vec3 d = p - box.center;
    // Only what sticks out past a face counts, so a point inside gives 0. With half sizes of 1, a
    // point at (3, 0.5, -2) in the box's axes gives 2 * 2 + 0 + 1 * 1 = 5.
    float sq = 0;
    for (int i = 0; i < 3; ++i) {
        const float t = Dot(d, box.axes[i]);
        const float excess = std::abs(t) - box.halfSize[i];
        if (excess > 0) {
            sq += excess * excess;
        }
    }
    return sq;
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    // Compared with squared lengths, so a segment shorter than about 1e-6 counts as a point and is
    // not divided by.
    constexpr float EPS = 1e-12f;
    float s = 0;
    float t = 0;
    if (a <= EPS && e <= EPS) {
        return Dot(r, r);
    }
    if (a <= EPS) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= EPS) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments bring the denominator near zero and have no single closest pair,
            // so s starts at 0 and t follows from it.
            s = denom > EPS ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves the second segment it is held at that end and s is worked out again
            // for it. For (0,0,0)-(4,0,0) and (1,2,0)-(1,1,0), s = 0.25 gives t = 2; t becomes 1,
            // s is (0 + 4) / 16 = 0.25 again, and the squared distance is 1.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vec3 c1 = p1 + d1 * s;
    const Vec3 c2 = p2 + d2 * t;
    return Dot(c1 - c2, c1 - c2);
}

// The distance from a point moving along a segment to a convex box is convex in the segment
// parameter, so a golden-section search finds its minimum.
float SegmentBoxDistanceSq(const Vec3& p, const Vec3& q, const WorldShape& box, float acceptSq) {
    const float dp = DistanceSqToBox(box, p);
    const float dq = DistanceSqToBox(box, q);
    // The search stops at the first point within acceptSq, so a result that small need not be the
    // minimum; it suits a yes-or-no test against acceptSq.
    if (dp <= acceptSq || dq <= acceptSq) {
        return std::min(dp, dq);
    }
    constexpr float GOLDEN = 0.618034f;
    float lo = 0;
    float hi = 1;
    float x1 = hi - GOLDEN * (hi - lo);
    float x2 = lo + GOLDEN * (hi - lo);
    float f1 = DistanceSqToBox(box, p + (q - p) * x1);
    float f2 = DistanceSqToBox(box, p + (q - p) * x2);
    // Each step keeps 0.618 of the interval, so 24 steps narrow it to about a hundred-thousandth
    // of the segment. The surviving inner probe falls where the shorter interval needs one,
    // leaving one new distance to measure per step.
    for (int i = 0; i < 24 && std::min(f1, f2) > acceptSq; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - GOLDEN * (hi - lo);
            f1 = DistanceSqToBox(box, p + (q - p) * x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + GOLDEN * (hi - lo);
            f2 = DistanceSqToBox(box, p + (q - p) * x2);
        }
    }
    return std::min({f1, f2, dp, dq});
}

// Separating-axis test of two oriented boxes (Ericson 4.4.1); touching counts as overlap.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    float r[3][3];
    float absR[3][3];
    constexpr float EPS = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(a.axes[i], b.axes[j]);
            // Nearly parallel edges have a cross product near zero, where rounding alone could
            // pass for a gap; EPS tips such cases towards overlap.
            absR[i][j] = std::abs(r[i][j]) + EPS;
        }
    }
    const Vec3 d = b.center - a.center;
    const float t[3] = {Dot(d, a.axes[0]), Dot(d, a.axes[1]), Dot(d, a.axes[2])};
    const Vec3& ea = a.halfSize;
    const Vec3& eb = b.halfSize;
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) {
            return false;
        }
    }
    // The last nine axes are cross products of one edge from each box. They are left unnormalized,
    // as both sides of the comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

// The core of a sphere or capsule is a segment (a point for a sphere).
bool IsRound(const WorldShape& s) {
    return s.kind != ShapeKind::Box;
}
Vec3 CoreStart(const WorldShape& s) {
    return s.kind == ShapeKind::Capsule ? s.p0 : s.center;
}
Vec3 CoreEnd(const WorldShape& s) {
    return s.kind == ShapeKind::Capsule ? s.p1 : s.center;
}

// Solves for the nearer crossing with the squared length of dir left out, so it has to be 1. From
// (-3,0,0) along +x at a unit sphere round the origin, b = -3 and cc = 8, so disc = 1 and t = 3 -
// 1 = 2.
bool RayHitsSphere(const Vec3& c, float radius, const Vec3& o, const Vec3& dir, float& t) {
    const Vec3 m = o - c;
    const float b = Dot(m, dir);
    const float cc = Dot(m, m) - radius * radius;
    if (cc <= 0) {
        t = 0;
        return true;
    }
    if (b > 0) {
        return false;
    }
    const float disc = b * b - cc;
    if (disc < 0) {
        return false;
    }
    t = -b - std::sqrt(disc);
    return true;
}

bool RayHitsCapsule(const WorldShape& s, const Vec3& o, const Vec3& dir, float& t, Vec3& normal) {
    const Vec3 closestToOrigin = ClosestOnSegment(s.p0, s.p1, o);
    if (glm::dot(o - closestToOrigin, o - closestToOrigin) <= s.radius * s.radius) {
        t = 0;
        normal = -dir;
        return true;
    }
    // From outside, the capsule is entered where the ray first enters its cylinder or either end
    // sphere, so the smallest of the three distances wins.
    float best = INFINITY;
    // Side of the cylinder.
    const Vec3 axis = s.p1 - s.p0;
    const float len = glm::length(axis);
    if (len > 1e-6f) {
        const Vec3 n = axis / len;
        const Vec3 m = o - s.p0;
        const Vec3 dPerp = dir - n * Dot(dir, n);
        const Vec3 mPerp = m - n * Dot(m, n);
        const float a = Dot(dPerp, dPerp);
        const float b = Dot(mPerp, dPerp);
        const float c = Dot(mPerp, mPerp) - s.radius * s.radius;
        const float disc = b * b - a * c;
        // A ray along the axis has no sideways part to divide by; it can enter through the end
        // spheres only.
        if (a > 1e-12f && disc >= 0) {
            const float tc = (-b - std::sqrt(disc)) / a;
            const float along = Dot(m + dir * tc, n);
            // A crossing past either end is on the endless cylinder but not on the capsule; the
            // end spheres take care of such rays.
            if (tc >= 0 && along >= 0 && along <= len) {
                best = tc;
            }
        }
    }
    float tc = 0;
    if (RayHitsSphere(s.p0, s.radius, o, dir, tc)) {
        best = std::min(best, tc);
    }
    if (RayHitsSphere(s.p1, s.radius, o, dir, tc)) {
        best = std::min(best, tc);
    }
    if (!std::isfinite(best)) {
        return false;
    }
    t = best;
    const Vec3 p = o + dir * t;
    normal = glm::normalize(p - ClosestOnSegment(s.p0, s.p1, p));
    return true;
}

bool RayHitsBox(const WorldShape& s, const Vec3& o, const Vec3& dir, float& t, Vec3& normal) {
    const Vec3 d = o - s.center;
    // Starting at 0 rejects a box behind the origin, and leaves enterAxis at -1 when the ray
    // starts inside.
    float tMin = 0;
    float tMax = INFINITY;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float origin = Dot(d, s.axes[i]);
        const float speed = Dot(dir, s.axes[i]);
        const float h = s.halfSize[i];
        if (std::abs(speed) < 1e-12f) {
            if (origin < -h || origin > h) {
                return false;
            }
            continue;
        }
        // Distances to the two faces of this axis. From (-3,0,0) along +x at a box of half size 1
        // round the origin, they are 2 and 4, so the ray enters at 2 with normal -x.
        float t1 = (-h - origin) / speed;
        float t2 = (h - origin) / speed;
        float sign = -1; // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return false;
        }
    }
    t = tMin;
    normal = enterAxis < 0 ? -dir : s.axes[enterAxis] * enterSign;
    return true;
}

} // namespace

Vec3 ClosestOnSegment(const Vec3& p, const Vec3& q, const Vec3& c) {
    const Vec3 d = q - p;
    const float lenSq = Dot(d, d);
    if (lenSq <= 1e-12f) {
        return p;
    }
    return p + d * std::clamp(Dot(c - p, d) / lenSq, 0.0f, 1.0f);
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (IsRound(a) && IsRound(b)) {
        const float r = a.radius + b.radius;
        return SegmentSegmentDistanceSq(CoreStart(a), CoreEnd(a), CoreStart(b), CoreEnd(b)) <= r * r;
    }
    if (!IsRound(a) && !IsRound(b)) {
        return BoxesOverlap(a, b);
    }
    const WorldShape& round = IsRound(a) ? a : b;
    const WorldShape& box = IsRound(a) ? b : a;
    const float rSq = round.radius * round.radius;
    if (round.kind == ShapeKind::Sphere) {
        return DistanceSqToBox(box, round.center) <= rSq;
    }
    return SegmentBoxDistanceSq(round.p0, round.p1, box, rSq) <= rSq;
}

// `distance` is written on a hit alone, but `normal` may be overwritten even when the answer is
// false, as when the hit lies beyond maxDistance.
bool RayHitsShape(const WorldShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
                  float& distance, Vec3& normal) {
    float t = 0;
    bool hit = false;
    switch (shape.kind) {
    case ShapeKind::Sphere:
        hit = RayHitsSphere(shape.center, shape.radius, origin, direction, t);
        if (hit) {
            const Vec3 p = origin + direction * t;
            normal = t > 0 ? (p - shape.center) / shape.radius : -direction;
        }
        break;
    case ShapeKind::Capsule:
        hit = RayHitsCapsule(shape, origin, direction, t, normal);
        break;
    case ShapeKind::Box:
        hit = RayHitsBox(shape, origin, direction, t, normal);
        break;
    }
    if (!hit || t > maxDistance) {
        return false;
    }
    distance = t;
    return true;
}

} // namespace crowdrig::detail

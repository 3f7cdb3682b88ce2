#pragma once
#include "engine/physics/detail/WorldShape.h"

namespace crowdrig::detail {

/// True when the two shapes overlap or touch.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

/// Ray against one shape: the entry distance in [0, maxDistance] and the surface normal there.
/// A ray that starts inside a shape hits it at distance 0 with the normal facing back along it.
bool RayHitsShape(const WorldShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
                  float& distance, Vec3& normal);

/// Closest point of segment [p, q] to point c.
Vec3 ClosestOnSegment(const Vec3& p, const Vec3& q, const Vec3& c);

} // namespace crowdrig::detail

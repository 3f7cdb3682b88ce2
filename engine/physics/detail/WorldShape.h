#pragma once
#include "engine/math/Math.h"
#include "engine/physics/ShapeKind.h"

namespace crowdrig::detail {

/// Axis-aligned bounds in world space.
struct Aabb {
    Vec3 min{0};
    Vec3 max{0};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

/// A collider's shape placed in the world, scale already applied.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 center{0}; // sphere and box centre, capsule midpoint
    Quat rotation = QUAT_IDENTITY;
    Mat3 axes{1};     // box axes as columns
    Vec3 halfSize{0}; // box
    Vec3 p0{0};       // capsule segment ends
    Vec3 p1{0};
    float radius = 0; // sphere and capsule
    Vec3 offset{0};   // the centre from the object's position, turned and scaled with it
    Vec3 halfAxis{0}; // capsule: from the centre to p1

    Aabb Bounds() const;
    /// Puts the shape, turned and scaled as it is, where its object's position now is: a collider
    /// that moved without turning is placed by this alone.
    void MoveTo(const Vec3& position) {
        center = position + offset;
        if (kind == ShapeKind::Capsule) {
            p0 = center - halfAxis;
            p1 = center + halfAxis;
        }
    }
};

} // namespace crowdrig::detail

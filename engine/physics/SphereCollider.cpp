/*
 * Turns a sphere's local centre and radius into a world shape, and marks the shape changed when
 * the radius is set.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/WorldShape.h"

namespace crowdrig {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

void SphereCollider::PlaceShape(const Vec3& position, const Quat& rotation, const Vec3& scale,
                                detail::WorldShape& out) const {
    const Vec3 s = glm::abs(scale);
    out.kind = ShapeKind::Sphere;
    out.offset = rotation * (scale * Center());
    out.rotation = rotation;
    // A 0.5 radius under scale (1, -3, 2) becomes 1.5.
    out.radius = _radius * glm::max(s.x, glm::max(s.y, s.z));
    out.MoveTo(position);
}

} // namespace crowdrig

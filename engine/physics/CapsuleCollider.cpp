#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/detail/WorldShape.h"

#include <cassert>

namespace crowdrig {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    assert(axis >= 0 && axis <= 2 && "a capsule runs along x (0), y (1) or z (2)");
    _direction = axis >= 0 && axis <= 2 ? axis : 1;
    MarkShapeChanged();
}

void CapsuleCollider::PlaceShape(const Vec3& position, const Quat& rotation, const Vec3& scale,
                                 detail::WorldShape& out) const {
    const Vec3 s = glm::abs(scale);
    const int a = _direction;
    const float across = glm::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    Vec3 axis{0};
    axis[a] = 1;
    out.kind = ShapeKind::Capsule;
    out.center = position + rotation * (scale * Center());
    out.rotation = rotation;
    out.radius = _radius * across;
    const float half = glm::max(_height * s[a] * 0.5f - out.radius, 0.0f);
    const Vec3 offset = rotation * axis * half;
    out.p0 = out.center - offset;
    out.p1 = out.center + offset;
}

} // namespace crowdrig

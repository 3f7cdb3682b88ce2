/*
 * Keeps a capsule's radius, height and axis and turns them into a world shape, each setter marking
 * the shape changed.
 */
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
    // The assert is gone in builds with NDEBUG, so a bad axis falls back to y and can't index past
    // the end of ACROSS.
    _direction = axis >= 0 && axis <= 2 ? axis : 1;
    MarkShapeChanged();
}

namespace {

/// Where a rotation turns a unit axis: a column of its matrix, cheaper than turning a vector.
Vec3 TurnedAxis(const Quat& q, int axis) {
    switch (axis) {
    case 0:
        return {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
    case 1:
        return {2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
    default:
        return {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)};
    }
}

/// The two axes across each capsule axis.
constexpr int ACROSS[3][2] = {{1, 2}, {2, 0}, {0, 1}};

} // namespace

void CapsuleCollider::PlaceShape(const Vec3& position, const Quat& rotation, const Vec3& scale,
                                 detail::WorldShape& out) const {
    const Vec3 s = glm::abs(scale);
    const int a = _direction;
    out.kind = ShapeKind::Capsule;
    out.offset = rotation * (scale * Center());
    out.rotation = rotation;
    // The larger of the two scales across the axis sets the radius, so the cross-section stays
    // round under uneven scaling.
    out.radius = _radius * glm::max(s[ACROSS[a][0]], s[ACROSS[a][1]]);
    // Half the distance between the cap centres: at scale 1, height 2 and radius 0.5 give 0.5,
    // while height 0.8 would give -0.1 and is raised to 0.
    const float half = glm::max(_height * s[a] * 0.5f - out.radius, 0.0f);
    out.halfAxis = TurnedAxis(rotation, a) * half;
    out.MoveTo(position);
}

} // namespace crowdrig

/*
 * Keeps a box's size and places the box in the world for the physics code.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/WorldShape.h"

namespace crowdrig {

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    MarkShapeChanged();
}

void BoxCollider::PlaceShape(const Vec3& position, const Quat& rotation, const Vec3& scale,
                             detail::WorldShape& out) const {
    out.kind = ShapeKind::Box;
    out.offset = rotation * (scale * Center());
    out.rotation = rotation;
    out.axes = glm::mat3_cast(rotation);
    // abs keeps the half size non-negative under a mirroring scale: size 2 at scale -3 gives 3.
    out.halfSize = glm::abs(_size * scale) * 0.5f;
    out.MoveTo(position);
}

} // namespace crowdrig

#pragma once
#include "engine/physics/Collider.h"

namespace crowdrig {

/// A box of Size (full edge lengths) around Center, turned and scaled with its object.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ShapeKind::Box) {}

    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);

    void PlaceShape(const Vec3& position, const Quat& rotation, const Vec3& scale,
                    detail::WorldShape& out) const override;

private:
    Vec3 _size{1};
};

} // namespace crowdrig

#pragma once
#include "engine/physics/Collider.h"

namespace crowdrig {

/// A sphere around Center; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ShapeKind::Sphere) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);

    void PlaceShape(const Vec3& position, const Quat& rotation, const Vec3& scale,
                    detail::WorldShape& out) const override;

private:
    float _radius = 0.5f;
};

} // namespace crowdrig

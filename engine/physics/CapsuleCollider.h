#pragma once
#include "engine/physics/Collider.h"

namespace crowdrig {

/// A capsule around Center along one local axis (0 x, 1 y, 2 z). Height is the full length,
/// caps included; a height under twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ShapeKind::Capsule) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

    void PlaceShape(const Vec3& position, const Quat& rotation, const Vec3& scale,
                    detail::WorldShape& out) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace crowdrig

#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ShapeKind.h"

#include <cstdint>

namespace crowdrig {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct WorldShape;
}

/// A collision volume on a scene object. It belongs to the nearest enabled rigid body on its
/// object or among its parents, or is static when there is none. It joins the physics world when
/// enabled and leaves it when disabled, deactivated or removed; leaving drops its overlaps without
/// any exit callback, on either side, and a later return starts them afresh with an enter.
class Collider : public Component {
public:
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);
    /// A trigger reports enter and exit and never touches solids in the dynamics.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    ShapeKind Kind() const { return _kind; }
    /// The rigid body this collider moves with, or null for a static collider.
    RigidBody* AttachedRigidBody() const;

    /// The shape placed by a world position, rotation and scale of the collider's object.
    virtual void PlaceShape(const Vec3& position, const Quat& rotation, const Vec3& scale,
                            detail::WorldShape& out) const = 0;

protected:
    explicit Collider(ShapeKind kind) : _kind(kind) {}
    /// Sizes changed: the physics world re-reads the shape before its next use.
    void MarkShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _physics = nullptr;
    uint32_t _proxy = UINT32_MAX; // slot in the physics world while registered
    Vec3 _center{0};
    ShapeKind _kind;
    bool _isTrigger = false;
};

} // namespace crowdrig

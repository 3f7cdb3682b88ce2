#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"

#include <cstdint>

namespace crowdrig {

class PhysicsWorld;

/// Ties the rigid body on its object to a connected body (or to the world when there is none)
/// at Anchor, a point in the object's own frame. The tie holds while both bodies are dynamic and
/// is made from their placement at that moment.
class Joint : public Component {
public:
    enum class Kind : uint8_t { Point = 0, Hinge = 1 };

    Kind JointKind() const { return _kind; }
    RigidBody* ConnectedBody() const { return _connected.Get(); }
    void SetConnectedBody(RigidBody* body);
    const Vec3& Anchor() const { return _anchor; }
    void SetAnchor(const Vec3& anchor);

protected:
    explicit Joint(Kind kind) : _kind(kind) {}
    void Changed();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _physics = nullptr;
    uint32_t _slot = UINT32_MAX;
    Kind _kind;
    Handle<RigidBody> _connected;
    Vec3 _anchor{0};
};

} // namespace crowdrig

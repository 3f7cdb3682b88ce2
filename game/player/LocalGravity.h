#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace crowdrig {

class RigidBody;

/// A gravity of its own along the world's up axis, whatever the body's mass (negative pulls
/// down), for bodies that should fall faster or slower than the rest of the world.
class LocalGravity final : public Component {
public:
    void SetGravity(float gravity) { _gravity = gravity; }
    float Gravity() const { return _gravity; }
    bool UseGravity = true;

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    float _gravity = 0;
    Handle<RigidBody> _rb;
};

} // namespace crowdrig

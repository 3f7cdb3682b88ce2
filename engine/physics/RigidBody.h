#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"

#include <cstdint>

namespace crowdrig {

class PhysicsWorld;
namespace detail {
class DynamicsBridge;
class ProxyRegistry;
} // namespace detail

/// Makes its object and the colliders below it move as one body. A kinematic body goes where
/// the game puts it (MovePosition, MoveRotation or its transform) and is simulated by the
/// collision world only; a dynamic body is simulated by the dynamics and written back to its
/// transform every step. Switching kinematic moves the body between the two.
class RigidBody final : public Component {
public:
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);

    /// Where the body will be after the next step (its transform until a move is queued).
    Vec3 Position() const;
    Quat Rotation() const;
    /// Moves the body at the next physics step.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    /// Linear velocity of a dynamic body's centre of mass (the centre of its shape when it has one);
    /// a kinematic body keeps what was set but does not use it.
    const Vec3& Velocity() const { return _velocity; }
    void SetVelocity(const Vec3& velocity);
    const Vec3& AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vec3& velocity);
    /// Pushes a dynamic body; ignored while kinematic.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class detail::DynamicsBridge;
    friend class detail::ProxyRegistry;

    PhysicsWorld* _physics = nullptr;
    uint32_t _slot = UINT32_MAX;
    float _mass = 1;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _hasTargetPosition = false;
    bool _hasTargetRotation = false;
    bool _velocityChanged = false; // to be pushed into the dynamics before the next step
    Vec3 _targetPosition{0};
    Quat _targetRotation = QUAT_IDENTITY;
    Vec3 _velocity{0};
    Vec3 _angularVelocity{0};
    Vec3 _acceleration{0}; // gathered until the next step
};

} // namespace crowdrig

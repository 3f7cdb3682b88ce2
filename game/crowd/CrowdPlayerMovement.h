#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace crowdrig {

class RigidBody;
class Transform;

/// Runs the member ahead each physics step, turning first toward its target when it has one.
/// Fired from a muzzle above the stage, it falls onto the stage under it (the colliders on the
/// ground layer) and then follows its height.
class CrowdPlayerMovement final : public Component {
public:
    bool EnableMovement() const { return _enableMovement; }
    void SetEnableMovement(bool enable) { _enableMovement = enable; }

    /// The enemy target area to steer at, or null to run straight on.
    void SetTarget(Transform* target);
    Transform* MoveTarget() const;
    /// Whether the target it steers at has left play (its object is inactive) and another is due.
    /// Every member asks at each enemy death, so it is kept short.
    bool LostTarget() const {
        const SceneObject* target = _moveTarget.Get();
        return target != nullptr && !target->IsActiveInHierarchy();
    }

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    /// Where it runs in a step of `dt` seconds facing `rotation`; the last answer is kept.
    Vec3 StepAhead(const Quat& rotation, float dt);
    /// The height the member stands at after this step, given where it is heading.
    float FollowGround(const Vec3& next, float dt);
    /// A ray down: finds the stage's height under `at` and, on the flat top of a box, the box's
    /// footprint, within which the height holds without asking again.
    void ProbeGround(const Vec3& at);
    bool OnFootprint(const Vec3& at) const;

    bool _enableMovement = false;
    /// CrowdPlayerMoveSpeed, read once at the start: the settings never change in play.
    float _moveSpeed = 0;
    bool _hasGround = false;        // the last probe found the stage under the member
    float _groundHeight = 0;        // of the stage under the member, at the last probe
    float _fallSpeed = 0;           // downward, units per second
    int _stepsSinceProbe = 1 << 20; // far more than any interval: the first step probes
    bool _hasFootprint = false;     // the ground under the member is a flat box top:
    Vec3 _footprintCentre{0};       // its centre,
    Vec3 _footprintRight{0};        // its horizontal axes (unit)
    Vec3 _footprintForward{0};
    Vec2 _footprintHalf{0};         // and its half extents along them
    Quat _stepRotation{0, 0, 0, 0}; // no heading: the first step works its step out
    float _stepDistance = 0;
    Vec3 _step{0};
    Handle<RigidBody> _rb;
    Handle<SceneObject> _moveTarget; // the target transform's object
};

} // namespace crowdrig

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace crowdrig {

class RigidBody;
class SceneObject;
class Transform;

/// Runs the member ahead each physics step, turning first toward its target when it has one.
class CrowdPlayerMovement final : public Component {
public:
    bool EnableMovement() const { return _enableMovement; }
    void SetEnableMovement(bool enable) { _enableMovement = enable; }

    /// The enemy target area to steer at, or null to run straight on.
    void SetTarget(Transform* target);
    Transform* MoveTarget() const;

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    bool _enableMovement = false;
    Handle<RigidBody> _rb;
    Handle<SceneObject> _moveTarget; // the target transform's object
};

} // namespace crowdrig

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <functional>
#include <vector>

namespace crowdrig {

class RigidBody;
class SceneObject;
class Transform;

/// Slides the vehicle (a child of the character) sideways by the finger during a phase, and
/// carries the character along a route between phases. The character itself never moves
/// sideways, so the camera and the route stay on its centre line.
class PlayerMovement final : public Component {
public:
    /// Seconds the vehicle takes to re-centre before a route travel starts.
    static constexpr float RECENTER_DURATION = 0.7f;
    /// Seconds of the travel along the route, after the re-centring.
    static constexpr float PATH_DURATION = 2.5f;
    static constexpr int PATH_RESOLUTION = 10;
    /// The character faces the point this share of the path ahead of it.
    static constexpr float PATH_LOOK_AHEAD = 0.1f;

    void SetPlayerVehicle(SceneObject* vehicle);
    /// The vehicle's transform, or null before the template set it.
    Transform* PlayerVehicle() const;

    bool EnableMovement() const { return _enableMovement; }
    void SetEnableMovement(bool enabled) { _enableMovement = enabled; }
    /// Where the vehicle is being eased to, in the character's local space.
    const Vec3& RequiredMovePos() const { return _requiredMovePos; }

    /// Re-centres the vehicle (back to its local position before the first frame), then moves the character
    /// through `path` (world positions); `onCompleted` runs once, when the travel ends.
    void MoveWithPath(const std::vector<Vec3>& path, std::function<void()> onCompleted);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    Handle<SceneObject> _playerVehicle;
    bool _enableMovement = false;
    Vec3 _requiredMovePos{0};
    /// The vehicle's local position before the first frame: the centre line it re-centres to.
    Vec3 _restLocalPosition{0};
    /// Finger movement in pixels read since the last physics step: frames and physics steps do
    /// not pair one to one, so each frame's movement is counted exactly once.
    float _pendingDragX = 0;
    Handle<RigidBody> _rb;
};

} // namespace crowdrig

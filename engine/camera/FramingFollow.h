#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace crowdrig {

/// Places its virtual camera `CameraDistance()` behind the follow target (plus an offset) along
/// the camera's own forward, so the camera keeps its authored angle. Damping, per axis of the
/// camera's frame, is roughly the seconds the camera takes to close the gap; 0 follows exactly.
class FramingFollow final : public Component {
public:
    const Vec3& TrackedOffset() const { return _offset; }
    void SetTrackedOffset(const Vec3& offset) { _offset = offset; }
    float CameraDistance() const { return _distance; }
    void SetCameraDistance(float distance) { _distance = distance; }
    const Vec3& Damping() const { return _damping; }
    void SetDamping(const Vec3& damping) { _damping = damping; }
    float DampingX() const { return _damping.x; }
    float DampingY() const { return _damping.y; }
    float DampingZ() const { return _damping.z; }
    void SetDampingX(float v) { _damping.x = v; }
    void SetDampingY(float v) { _damping.y = v; }
    void SetDampingZ(float v) { _damping.z = v; }

    /// Where the camera should be this frame; `snap` ignores damping.
    Vec3 Solve(const Vec3& current, const Vec3& target, const Quat& rotation, float deltaTime,
               bool snap) const;

private:
    Vec3 _offset{0};
    float _distance = 10;
    Vec3 _damping{1, 1, 1};
};

} // namespace crowdrig

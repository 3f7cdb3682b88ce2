/*
 * Follows first, aims second, and stores the result in the camera's own transform, which State()
 * reads back together with the lens. That transform is also where the next damped step starts
 * from, so moving it by hand shifts the follow.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/camera/FramingFollow.h"
#include "engine/core/World.h"

namespace crowdrig {

void VirtualCamera::OnEnable() {
    if (CameraSystem* cameras = GetWorld().GetSystem<CameraSystem>()) {
        _activationSerial = cameras->NextActivationSerial();
    }
}

void VirtualCamera::UpdateState(float deltaTime) {
    Transform& transform = GetTransform();
    Vec3 position = transform.Position();
    Quat rotation = transform.Rotation();
    const SceneObject* follow = _follow.Get();
    const FramingFollow* framing = Owner().GetComponent<FramingFollow>();
    if (follow != nullptr && framing != nullptr && framing->IsEnabled()) {
        // The first follow after enabling snaps, because `_tracking` is still false; later ones
        // are damped.
        position =
            framing->Solve(position, follow->GetTransform().Position(), rotation, deltaTime, !_tracking);
        _tracking = true;
    }
    if (const SceneObject* target = _lookAt.Get(); target != nullptr && _aim == CameraAim::LookAt) {
        // Measured from the position just solved, so the aim matches this frame's move.
        const Vec3 forward = target->GetTransform().Position() - position;
        // A target within about 0.00001 units gives no usable direction, so the rotation is kept.
        if (glm::dot(forward, forward) > 1e-10f) {
            rotation = LookRotation(forward);
        }
    }
    transform.SetPositionAndRotation(position, rotation);
}

CameraState VirtualCamera::State() const {
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Rotation(), _lens};
}

} // namespace crowdrig

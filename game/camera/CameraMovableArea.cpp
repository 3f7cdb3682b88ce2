/*
 * Keeps an area with a collider lined up with a virtual camera once the level start button is
 * pressed. Until that event the collider is off and the area stays put; afterwards each frame
 * copies the camera's height and depth.
 */
#include "game/camera/CameraMovableArea.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/InGameEvents.h"

namespace crowdrig {

void CameraMovableArea::SetCollider(Collider* collider) {
    _collider = collider;
}

void CameraMovableArea::SetCamera(VirtualCamera* cam) {
    _targetCam = cam;
}

void CameraMovableArea::OnCreate() {
    InGameEvents::Subscribe(this);
    if (Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
}

void CameraMovableArea::OnRemove() {
    InGameEvents::Dispose(this);
}

void CameraMovableArea::OnTriggerEvent(GameEventType eventType) {
    if (eventType != GameEventType::LevelStartButtonPressed) {
        return;
    }
    if (VirtualCamera* cam = _targetCam.Get()) {
        // This one jump takes the camera's whole world position, x included; the frames that
        // follow leave x alone.
        GetTransform().SetPosition(cam->GetTransform().Position());
    }
    _shouldFollowVcam = true;
    if (Collider* collider = _collider.Get()) {
        collider->SetEnabled(true);
    }
}

void CameraMovableArea::OnFrame() {
    VirtualCamera* cam = _targetCam.Get();
    // The handle is looked up every frame, so if the camera is gone the area stays where it last
    // was.
    if (!_shouldFollowVcam || cam == nullptr) {
        return;
    }
    const Vec3 own = GetTransform().LocalPosition();
    const Vec3 camera = cam->GetTransform().LocalPosition();
    // Local coordinates are copied unconverted, so area and camera line up only while their
    // parents share the same frame. Keeping its own x stops the area from following the camera
    // sideways.
    GetTransform().SetLocalPosition({own.x, camera.y, camera.z});
}

} // namespace crowdrig

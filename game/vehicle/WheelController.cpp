#include "game/vehicle/WheelController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace crowdrig {

void WheelController::OnFrame() {
    if (!isRotating) {
        return;
    }
    Transform& t = GetTransform();
    const Vec3 degrees = rotateDirection * rotateSpeed * GetWorld().GetTime().deltaTime;
    // About the object's own axes: the turn comes after the current rotation.
    t.SetLocalRotation(t.LocalRotation() * QuatFromEuler(degrees));
}

} // namespace crowdrig

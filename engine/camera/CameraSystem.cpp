/*
 * Runs one camera step in a fixed order: virtual cameras settle their views, shake offsets are
 * aged and summed, then brains read both. With brains first, they would show the previous step's
 * tracking.
 */
#include "engine/camera/CameraSystem.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

namespace crowdrig {

void CameraSystem::UpdateCameras(World& world, float dt) {
    for (VirtualCamera* camera : world.Components<VirtualCamera>()) {
        camera->UpdateState(dt);
    }
    Vec3 shake{0};
    for (CameraShake* source : world.Components<CameraShake>()) {
        source->Advance(dt);
        shake += source->Offset();
    }
    for (CameraBrain* brain : world.Components<CameraBrain>()) {
        brain->UpdateBrain(dt, shake);
    }
}

} // namespace crowdrig

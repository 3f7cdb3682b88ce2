/*
 * Overwrites the far clip distance of the virtual cameras below its object once, at start. A
 * camera added later keeps its own distance until SetFarClipPlane is called again.
 */
#include "game/camera/AutoQualityCamera.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "game/core/Logger.h"

#include <fmt/format.h>

namespace crowdrig {

void AutoQualityCamera::OnStart() {
    SetFarClipPlane();
}

void AutoQualityCamera::SetFarClipPlane() {
    const float farClip = FAR_CLIP_PLANE;
    Logger::Info(fmt::format("AutoQuality Helper: camera farclipplane -> {0}", farClip));
    for (VirtualCamera* cam : Owner().GetComponentsInChildren<VirtualCamera>(true)) {
        cam->MutableLens().farClip = farClip;
    }
}

} // namespace crowdrig

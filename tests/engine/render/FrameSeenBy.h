#pragma once
#include "engine/render/Camera.h"
#include "engine/render/detail/SceneFrame.h"

namespace crowdrig {

/// The view a render system hands its collector: the camera's, square.
inline SceneFrame FrameSeenBy(const Camera& camera) {
    SceneFrame frame;
    frame.view = camera.ViewMatrix();
    frame.projection = camera.ProjectionMatrix(1);
    return frame;
}

} // namespace crowdrig

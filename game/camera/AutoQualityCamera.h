#pragma once
#include "engine/core/Component.h"

namespace crowdrig {

/// Sits on the object under which the virtual cameras live and fixes their far clip distance,
/// so the draw distance is the same whatever the rig was authored with.
class AutoQualityCamera final : public Component {
public:
    static constexpr float FAR_CLIP_PLANE = 500;

    /// Every virtual camera on the object and its descendants, inactive ones included.
    void SetFarClipPlane();

    void OnStart() override;
};

} // namespace crowdrig

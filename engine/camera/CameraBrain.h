#pragma once
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace crowdrig {

class VirtualCamera;

/// Sits on the main camera and shows the live virtual camera: when the live camera changes it
/// blends position, rotation and lens from the previous one with the default blend. The result
/// goes into this object's transform and `OutputLens()`, and into the lens of a Camera on it. The camera
/// system runs it after the late-frame hooks, before drawing.
class CameraBrain final : public Component {
public:
    const CameraBlend& DefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(const CameraBlend& blend) { _defaultBlend = blend; }

    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    /// The blend's progress, 0 to 1; 1 when not blending.
    float BlendProgress() const;
    /// The view it wrote this frame, before shake.
    const CameraState& Output() const { return _output; }
    const Lens& OutputLens() const { return _output.lens; }

    /// Picks the live camera, advances the blend and writes the result, with `shake` added.
    void UpdateBrain(float deltaTime, const Vec3& shake);

private:
    VirtualCamera* PickLive() const;

    CameraBlend _defaultBlend;
    Handle<VirtualCamera> _live;
    Handle<VirtualCamera> _from;
    CameraState _fromState;
    CameraState _output;
    bool _blending = false;
    float _blendElapsed = 0;
    float _blendDuration = 0;
    CameraBlendStyle _blendStyle = CameraBlendStyle::EaseInOut;
};

} // namespace crowdrig

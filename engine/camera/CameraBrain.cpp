/*
 * Each update picks the live virtual camera, starts or advances a blend when one is due, and
 * writes the resulting view to the transform and to a Camera on the same object. `_live` remembers
 * the last choice so that a change can be noticed. `_output` keeps the last view, which becomes
 * the start of the next blend.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace crowdrig {

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : GetWorld().Components<VirtualCamera>()) {
        if (!camera->IsActiveAndEnabled() || !camera->IsAlive()) {
            continue;
        }
        // Equal priorities go to the larger serial: of two cameras at priority 10 with serials 3
        // and 5, the second wins.
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() &&
             camera->ActivationSerial() > best->ActivationSerial())) {
            best = camera;
        }
    }
    return best;
}

float CameraBrain::BlendProgress() const {
    return _blending && _blendDuration > 0 ? Clamp01(_blendElapsed / _blendDuration) : 1.0f;
}

void CameraBrain::UpdateBrain(float deltaTime, const Vec3& shake) {
    VirtualCamera* live = PickLive();
    if (live != _live.Get()) {
        // If the last camera went away with no successor, `_live` is null but the blend begun then
        // is still marked, so the next camera blends in from the kept view.
        const bool hadCamera = _live.Get() != nullptr || _blending;
        if (hadCamera && !_defaultBlend.IsCut()) {
            // Blend from what is on screen now: the old camera, or a blend cut short.
            _fromState = _output;
            // A blend cut short has no single camera behind it, so its start stays frozen at
            // `_fromState`.
            _from = _blending ? nullptr : _live.Get();
            _blending = true;
            _blendElapsed = 0;
            // Copied, so that a new default set during a blend affects only the next one.
            _blendDuration = _defaultBlend.duration;
            _blendStyle = _defaultBlend.style;
        } else {
            _blending = false;
        }
        _live = live;
    } else if (_blending) {
        _blendElapsed += deltaTime;
    }
    if (live == nullptr) {
        return; // nothing to show: keep the last view
    }
    if (VirtualCamera* from = _from.Get(); _blending && from != nullptr && from->IsActiveAndEnabled()) {
        _fromState = from->State(); // still tracking its targets: blend from where it is now
    }
    const CameraState target = live->State();
    if (_blending) {
        const CameraBlend blend{_blendStyle, _blendDuration};
        _output = LerpCameraState(_fromState, target, blend.Weight(BlendProgress()));
        // Tested after the mix, so the last blended frame already has weight 1 and lands on the
        // target.
        if (_blendElapsed >= _blendDuration) {
            _blending = false;
            _from = nullptr;
        }
    } else {
        _output = target;
    }
    // Shake goes into the transform only; in `_output` it would leak into the start of the next
    // blend.
    GetTransform().SetPositionAndRotation(_output.position + shake, _output.rotation);
    if (Camera* camera = Owner().GetComponent<Camera>()) {
        camera->SetFieldOfView(_output.lens.fieldOfView);
        camera->SetNearClip(_output.lens.nearClip);
        camera->SetFarClip(_output.lens.farClip);
    }
}

} // namespace crowdrig

/*
 * Swings a model between two local z angles with one endless tween sequence. SetEditorFields has
 * to run before OnStart, which reads the fields once while it builds the sequence, so values set
 * afterwards do not reach a swing already running. With no model, nothing is built.
 */
#include "game/vehicle/WiperSpikePlane.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace crowdrig {

void WiperSpikePlane::SetEditorFields(const Editor& e) {
    _modelAngleZFrom = e.modelAngleZFrom;
    _modelAngleZTo = e.modelAngleZTo;
    _animTime = e.animTime;
    _recoilAnimTime = e.recoilAnimTime;
    _animInterval = e.animInterval;
    _model = e.model;
}

void WiperSpikePlane::OnStart() {
    SceneObject* model = _model.Get();
    if (model == nullptr) {
        return;
    }
    Transform& t = model->GetTransform();
    const auto withZ = [&t](float z) {
        Vec3 euler = t.LocalEulerAngles();
        euler.z = z;
        return euler;
    };
    t.SetLocalEulerAngles(withZ(_modelAngleZFrom));
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    const float from = _modelAngleZFrom;
    const float to = _modelAngleZTo;
    const auto swing = [&](float z, float time, Ease ease) {
        return tweens.RotateLocal(t, withZ(z), time, RotateMode::Fast).SetEase(ease);
    };
    // With from = 0 and to = 90 the recoil target is 90 + 0.1 * (0 - 90) = 81. The second yoyo
    // loop returns to 90, so the swing back starts from the full angle.
    tweens.Sequence()
        .Append(swing(to, _animTime, Ease::InCubic))
        .Append(swing(to + 0.1f * (from - to), _recoilAnimTime, Ease::OutCubic).SetLoops(2, LoopType::Yoyo))
        .AppendInterval(_animInterval)
        .Append(swing(from, _animTime, Ease::InCubic))
        .Append(swing(from + 0.1f * (to - from), _recoilAnimTime, Ease::OutCubic).SetLoops(2, LoopType::Yoyo))
        .AppendInterval(_animInterval)
        .SetLoops(-1, LoopType::Restart)
        .SetTarget(*model);
}

} // namespace crowdrig

/*
 * Shows a rate either at once or through a sequence that pops the object's scale while a counter
 * runs from the shown value to the new one. The sequence handle is kept so that the next value, or
 * removal, can stop the one still running. The current value follows the counter step by step, so
 * an interrupted count goes on from the number on screen.
 */
#include "game/vehicle/DPSDisplay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenSystem.h"

#include <fmt/format.h>

namespace crowdrig {

void DPSDisplay::SetValue(float dpsValue, bool shouldAnimate) {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    if (!_countUpSequence.IsNull()) {
        if (tweens.IsAlive(_countUpSequence)) {
            tweens.Kill(_countUpSequence);
            // Only a sequence stopped midway can leave the scale raised; a finished pop has
            // already come back through its second, reversed loop.
            GetTransform().SetLocalScale(_restScale);
        }
        _countUpSequence = {};
    }
    if (!shouldAnimate) {
        _currentDpsValue = dpsValue;
        if (WorldText* text = _dpsValueText.Get()) {
            text->SetText(fmt::format("{} / Sec", dpsValue));
        }
        return;
    }
    // Read after the reset above; otherwise a half-grown scale would become the new rest scale.
    _restScale = GetTransform().LocalScale();
    const TweenHandle pop =
        tweens.Scale(GetTransform(), 1.2f, 0.15f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Handle<DPSDisplay> self(this);
    const TweenHandle count = tweens
                                  .Value(_currentDpsValue, dpsValue, 0.8f,
                                         [self](float value) {
                                             if (DPSDisplay* display = self.Get()) {
                                                 display->_currentDpsValue = value;
                                                 if (WorldText* text = display->_dpsValueText.Get()) {
                                                     text->SetText(fmt::format("{:.1f} / Sec", value));
                                                 }
                                             }
                                         })
                                  .SetEase(Ease::OutQuart);
    _countUpSequence = tweens.Sequence().Append(pop).Join(count).SetTarget(Owner());
}

void DPSDisplay::OnRemove() {
    if (!_countUpSequence.IsNull()) {
        TweenSystem::Of(GetWorld()).Kill(_countUpSequence);
    }
}

} // namespace crowdrig

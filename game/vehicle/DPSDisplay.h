#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace crowdrig {

class WorldText;

/// The build area's world-space fire-rate readout: "{0} / Sec".
class DPSDisplay final : public Component {
public:
    void SetDpsValueText(Handle<WorldText> text) { _dpsValueText = text; }
    /// Animated: a pop and a 0.8 s count to the value, printed with one decimal.
    void SetValue(float dpsValue, bool shouldAnimate);
    float CurrentValue() const { return _currentDpsValue; }

    void OnRemove() override;

private:
    Handle<WorldText> _dpsValueText;
    float _currentDpsValue = 1;
    TweenHandle _countUpSequence;
    /// The scale before the running pop: a pop cut short returns here, so that quick drops in
    /// a row do not leave the display enlarged.
    Vec3 _restScale{1};
};

} // namespace crowdrig

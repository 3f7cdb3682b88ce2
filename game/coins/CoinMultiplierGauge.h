#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <functional>

namespace crowdrig {

/// A gauge whose cursor swings back and forth; where it stops gives a coin multiplier, 5 in the
/// middle down to 2 at the ends.
class CoinMultiplierGauge final : public Component {
public:
    /// The multiplier for a swing progress `p` in [0, 1].
    static int32_t MultiplierAt(float p);

    void SetCursorMoveAngle(float degrees) { _cursorMoveAngle = degrees; }
    void SetCursorRect(RectTransform* cursor) { _cursorRect = cursor; }
    void SetCursorImage(RectTransform* image) { _cursorImage = image; }

    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped) { _isStopped = stopped; }
    int32_t NowMultiplier() const { return _nowMultiplier; }
    void SetNowMultiplier(int32_t value) { _nowMultiplier = value; }

    void StartCursor(std::function<void(int32_t)> onValueChanged);
    void StopCursor();

    void OnCreate() override;

private:
    float _cursorMoveAngle = 120;
    Handle<RectTransform> _cursorRect;
    Handle<RectTransform> _cursorImage;
    bool _isStopped = true;
    int32_t _nowMultiplier = 2;
    float _cursorDefaultAngle = 0;
    TweenHandle _gaugeTween;
};

} // namespace crowdrig

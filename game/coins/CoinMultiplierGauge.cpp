/*
 * Swings a cursor with an endless back-and-forth tween and reads the multiplier from the same
 * progress value that sets the angle, so the picture and the number agree. StartCursor reports the
 * multiplier it holds and afterwards only changes; StopCursor pauses the swing and leaves
 * _nowMultiplier as the result. OnCreate has to come first, since it works out the angle the swing
 * starts from.
 */
#include "game/coins/CoinMultiplierGauge.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace crowdrig {

int32_t CoinMultiplierGauge::MultiplierAt(float p) {
    // An edge belongs to the inner band on both sides of the middle, though in floats 0.6 - 0.5
    // comes out a hair over 0.1 where 0.5 - 0.4 comes out under it.
    constexpr double EDGE_ROUNDING = 1e-6;
    const double d = std::abs(static_cast<double>(p) - 0.5) - EDGE_ROUNDING;
    if (d <= 0.1) {
        return 5;
    }
    if (d <= 0.25) {
        return 4;
    }
    if (d <= 0.4) {
        return 3;
    }
    return 2;
}

void CoinMultiplierGauge::OnCreate() {
    // Centres the sweep on zero: 120 degrees run from -60 to 60. It is not worked out again, so
    // the move angle must be set before creation.
    _cursorDefaultAngle = -0.5f * _cursorMoveAngle;
    if (RectTransform* cursor = _cursorRect.Get()) {
        cursor->SetRotationDegrees(_cursorDefaultAngle);
    }
}

void CoinMultiplierGauge::StartCursor(std::function<void(int32_t)> onValueChanged) {
    _isStopped = false;
    if (onValueChanged) {
        // Gives the listener a value to show before the first band change; on a new gauge that is
        // 2, the band where the swing begins.
        onValueChanged(_nowMultiplier);
    }
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    // Without this, a second start would leave two tweens turning one cursor.
    tweens.Kill(_gaugeTween);
    _gaugeTween = tweens
                      .Value(0.0f, 1.0f, 0.6f,
                             [this, changed = std::move(onValueChanged)](float p) {
                                 if (RectTransform* cursor = _cursorRect.Get()) {
                                     cursor->SetRotationDegrees(_cursorDefaultAngle + _cursorMoveAngle * p);
                                 }
                                 const int32_t multiplier = MultiplierAt(p);
                                 if (multiplier != _nowMultiplier) {
                                     _nowMultiplier = multiplier;
                                     if (changed) {
                                         changed(multiplier);
                                     }
                                 }
                             })
                      .SetTarget(Owner())
                      .SetEase(Ease::InOutQuad)
                      .SetLoops(-1, LoopType::Yoyo);
}

void CoinMultiplierGauge::StopCursor() {
    _isStopped = true;
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    // The paused tween is kept until the next StartCursor kills it.
    tweens.Pause(_gaugeTween);
    if (RectTransform* image = _cursorImage.Get()) {
        // The image may go before the pulse ends, so the callbacks hold a handle and test it at
        // each step.
        Handle<RectTransform> r = image;
        tweens
            .To([r] { return r ? r->Scale() : Vec3(1); },
                [r](Vec3 s) {
                    if (r) {
                        r->SetScale(s);
                    }
                },
                Vec3(1.15f), 0.1f)
            .SetTarget(image->Owner())
            .SetEase(Ease::Linear)
            .SetLoops(2, LoopType::Yoyo);
    }
}

} // namespace crowdrig

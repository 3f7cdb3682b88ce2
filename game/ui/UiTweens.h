#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenBuilder.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace crowdrig {

/// Tweens of UI properties, each aimed at the element's scene object (so they die with it and
/// can be found by it) and holding the element weakly.
class UiTweens final {
public:
    UiTweens() = delete;

    static TweenBuilder Scale(RectTransform& rect, const Vec3& to, float duration);
    static TweenBuilder Scale(RectTransform& rect, float to, float duration) {
        return Scale(rect, Vec3(to), duration);
    }
    static TweenBuilder AnchoredPosition(RectTransform& rect, const Vec2& to, float duration);
    static TweenBuilder AnchoredX(RectTransform& rect, float to, float duration);
    static TweenBuilder AnchoredY(RectTransform& rect, float to, float duration);
    /// Rotation about z in degrees, any amount (a full turn is −360).
    static TweenBuilder Rotation(RectTransform& rect, float toDegrees, float duration);
    /// The pivot in canvas units: a UI element's world position.
    static TweenBuilder PivotInCanvas(RectTransform& rect, const Vec2& to, float duration);
    static TweenBuilder Alpha(FadeGroup& group, float to, float duration);
    static TweenBuilder ImageColor(Image& image, const Color& to, float duration);
};

} // namespace crowdrig

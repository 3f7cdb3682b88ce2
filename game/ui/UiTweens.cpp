/*
 * Builds tweens for UI properties out of a getter and setter pair. The public methods differ only
 * in which property they read and write; the shared template wraps both so that they tolerate a
 * vanished element, and ties the tween to the element's scene object. The returned builder lets
 * the caller add easing, delay and callbacks.
 */
#include "game/ui/UiTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace crowdrig {

namespace {

/// A property tween on component `c`: `get` and `set` run only while the component lives.
template <class C, class T, class Get, class Set>
TweenBuilder Property(C& c, const T& to, float duration, Get get, Set set) {
    // Both closures copy this handle instead of keeping the reference, which would dangle if the
    // component were removed while the tween was still pending.
    Handle<C> h = &c;
    // Once the component is gone, the getter yields a default value and the setter does nothing,
    // so a late step is harmless.
    TweenBuilder b = TweenSystem::Of(c.GetWorld())
                         .To(std::function<T()>([h, get] { return h ? get(*h.Get()) : T{}; }),
                             std::function<void(T)>([h, set](T v) {
                                 if (C* target = h.Get()) {
                                     set(*target, v);
                                 }
                             }),
                             to, duration);
    // The target is the scene object, not the component, so tweens on different components of one
    // object share the same target.
    b.SetTarget(c.Owner());
    return b;
}

} // namespace

TweenBuilder UiTweens::Scale(RectTransform& rect, const Vec3& to, float duration) {
    return Property(
        rect, to, duration, [](RectTransform& r) { return r.Scale(); },
        [](RectTransform& r, Vec3 v) { r.SetScale(v); });
}

TweenBuilder UiTweens::AnchoredPosition(RectTransform& rect, const Vec2& to, float duration) {
    return Property(
        rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); });
}

TweenBuilder UiTweens::AnchoredX(RectTransform& rect, float to, float duration) {
    return Property(
        rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float v) {
            // The other axis is read afresh on each step instead of being captured at the start,
            // so an X tween and a Y tween can run on the same element without overwriting each
            // other.
            r.SetAnchoredPosition({v, r.AnchoredPosition().y});
        });
}

TweenBuilder UiTweens::AnchoredY(RectTransform& rect, float to, float duration) {
    return Property(
        rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float v) {
            r.SetAnchoredPosition({r.AnchoredPosition().x, v});
        });
}

// The angle is tweened as a plain number, not as an orientation, so a large turn is not shortened:
// going linearly from 0 to −360 passes −180 halfway.
TweenBuilder UiTweens::Rotation(RectTransform& rect, float toDegrees, float duration) {
    return Property(
        rect, toDegrees, duration, [](RectTransform& r) { return r.RotationDegrees(); },
        [](RectTransform& r, float v) { r.SetRotationDegrees(v); });
}

TweenBuilder UiTweens::PivotInCanvas(RectTransform& rect, const Vec2& to, float duration) {
    return Property(
        rect, to, duration, [](RectTransform& r) { return r.PivotInCanvas(); },
        [](RectTransform& r, Vec2 v) { r.SetPivotInCanvas(v); });
}

TweenBuilder UiTweens::Alpha(FadeGroup& group, float to, float duration) {
    return Property(
        group, to, duration, [](FadeGroup& g) { return g.Alpha(); },
        [](FadeGroup& g, float v) { g.SetAlpha(v); });
}

// Alpha is part of the colour and is tweened with it. The failure window relies on this to fade
// its title in from alpha 0 with a single tween.
TweenBuilder UiTweens::ImageColor(Image& image, const Color& to, float duration) {
    return Property(
        image, to, duration, [](Image& i) { return i.GetColor(); }, [](Image& i, Color v) { i.SetColor(v); });
}

} // namespace crowdrig

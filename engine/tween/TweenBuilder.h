#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenSettings.h"

namespace crowdrig {

/// Chained settings of a single tween.
class TweenBuilder final : public TweenSettings<TweenBuilder> {
public:
    TweenBuilder(TweenSystem& system, TweenHandle handle) : TweenSettings(system, handle) {}

    /// Starts from this value instead of the one the target holds when the tween starts.
    TweenBuilder& From(float value) { return From(Vec4(value, 0, 0, 0)); }
    TweenBuilder& From(int value) { return From(Vec4(static_cast<float>(value), 0, 0, 0)); }
    TweenBuilder& From(const Vec2& value) { return From(Vec4(value, 0, 0)); }
    TweenBuilder& From(const Vec3& value) { return From(Vec4(value, 0)); }
    TweenBuilder& From(const Color& value) { return From(Vec4(value.r, value.g, value.b, value.a)); }
    /// The end is an offset from the start value.
    TweenBuilder& SetRelative(bool relative = true);

private:
    TweenBuilder& From(const Vec4& value);
};

} // namespace crowdrig

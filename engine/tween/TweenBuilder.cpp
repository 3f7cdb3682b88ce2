/*
 * Writes the start value and the relative flag into the tween's record, but only while the handle
 * is live and the tween has not started.
 */
#include "engine/tween/TweenBuilder.h"

namespace crowdrig {

TweenBuilder& TweenBuilder::From(const Vec4& value) {
    if (auto* r = Record(); r != nullptr && !r->started) {
        r->from = value;
        r->hasFrom = true;
    }
    return *this;
}

TweenBuilder& TweenBuilder::SetRelative(bool relative) {
    if (auto* r = Record(); r != nullptr && !r->started) {
        r->relative = relative;
    }
    return *this;
}

} // namespace crowdrig

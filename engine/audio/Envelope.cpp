/*
 * Computes a note's level directly from its time, with no stored state, so times may be asked for
 * in any order.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

namespace {

float HeldLevel(const Envelope& e, float t) {
    if (t < e.attack) {
        return t / e.attack;
    }
    // With attack 0.005, decay 0.1 and sustain 0, the level at 0.105 s is exp(-1), about 0.37.
    const float fall = e.decay > 0 ? std::exp(-(t - e.attack) / e.decay) : 0.0f;
    return e.sustain + (1.0f - e.sustain) * fall;
}

} // namespace

float Envelope::At(float t, float held) const {
    if (t <= 0) {
        return 0;
    }
    if (t < held) {
        return HeldLevel(*this, t);
    }
    if (release <= 0) {
        return 0;
    }
    const float since = t - held;
    if (since >= release) {
        return 0;
    }
    // A cosine tail: it falls smoothly and lands on 0 with no corner.
    const float level = HeldLevel(*this, held);
    // The tail starts from the level reached at let-go, even in mid-attack: let go at 0.5, it
    // passes 0.25 halfway through the release.
    return level * 0.5f * (1.0f + std::cos(3.14159265f * since / release));
}

} // namespace crowdrig

#pragma once

namespace crowdrig {

/// The loudness of a synthesized note over time: a linear attack, an exponential decay toward
/// the sustain level, and an exponential release after the note is let go. It starts and ends
/// at exactly 0, so a note never clicks.
struct Envelope {
    float attack = 0.005f; // seconds to full level
    float decay = 0.1f;    // seconds for the fall toward sustain to lose about 63 %
    float sustain = 0;     // level held while the note is down
    float release = 0.05f; // seconds to fall from the level at let-go to silence

    /// The level `t` seconds after the start of a note held for `held` seconds.
    float At(float t, float held) const;
    /// Seconds until the note is silent.
    float Length(float held) const { return held + release; }
};

} // namespace crowdrig

#pragma once
#include <cstdint>

namespace crowdrig {

/// A sound by number. The game picks the numbers (its own cue list) when it defines the sounds.
struct SoundId {
    uint32_t value = 0;

    friend bool operator==(SoundId a, SoundId b) { return a.value == b.value; }
};

} // namespace crowdrig

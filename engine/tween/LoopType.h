#pragma once
#include <cstdint>

namespace crowdrig {

/// What a tween does at the end of each loop but the last.
enum class LoopType : uint8_t {
    Restart = 0,     // jump back to the start values
    Yoyo = 1,        // play back toward the start
    Incremental = 2, // start again from where the loop ended, adding the same change
};

} // namespace crowdrig

#pragma once
#include <cstdint>

namespace crowdrig {

/// One frame's phase of the single touch the game follows. 0 to 4 are the platform's own touch
/// phases, so a phone's phase passes through unchanged; None means no touch at all.
enum class TouchPhaseState : int32_t {
    None = -1,
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

} // namespace crowdrig

#pragma once
#include <cstdint>

namespace crowdrig {

/// How a rotation tween reaches its end angles.
enum class RotateMode : uint8_t {
    Fast = 0,      // the shortest way between the two orientations
    Beyond360 = 1, // each Euler angle goes its own way, so +360 is a full turn
};

} // namespace crowdrig

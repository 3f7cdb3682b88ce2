#pragma once
#include <cstdint>

namespace crowdrig {

/// Touch events raised by the input manager. The numbers are fixed.
enum class InputEventType : int32_t {
    BeginTouch = 0,
    EndTouch = 1,
};

} // namespace crowdrig

#pragma once
#include "engine/math/Math.h"

namespace crowdrig {

/// One frame of the finger (or the left mouse button), in screen pixels, origin bottom left.
struct UiPointer {
    Vec2 position{0, 0};
    bool pressed = false;  // went down this frame
    bool held = false;     // is down
    bool released = false; // went up this frame
    bool canceled = false; // taken away by the system: ends without a click
};

/// What a control is told about the pointer.
struct UiPointerEvent {
    Vec2 position{0, 0};      // now
    Vec2 pressPosition{0, 0}; // where the press began
    Vec2 delta{0, 0};         // since the previous event of this press
};

} // namespace crowdrig

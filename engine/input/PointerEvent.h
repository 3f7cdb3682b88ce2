#pragma once
#include "engine/math/Math.h"

#include <cstdint>

namespace crowdrig {

enum class PointerEventKind {
    MouseMove = 0,
    MouseDown = 1,
    MouseUp = 2,
    TouchDown = 3,
    TouchMove = 4,
    TouchUp = 5,
    TouchCancel = 6
};

/// One write a pointer source made to the frame's pointer state, kept so that a frame can be
/// recorded and played again exactly.
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::MouseMove;
    int64_t fingerId = 0;
    Vec2 position{0};
};

} // namespace crowdrig

#pragma once
#include "engine/core/Component.h"

namespace crowdrig {

/// Clips the drawing and the touches of its children to its own rectangle (its screen box).
class RectMask final : public Component {};

} // namespace crowdrig

#pragma once
#include "engine/core/Component.h"

namespace crowdrig {

/// Turns its object about its own up axis at a steady rate.
class Rotator final : public Component {
public:
    /// Degrees per second.
    float speed = 0;

    void OnFrame() override;
};

} // namespace crowdrig

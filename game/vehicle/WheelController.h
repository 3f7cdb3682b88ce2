#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace crowdrig {

/// Spins its object about its own axes while `isRotating`.
class WheelController final : public Component {
public:
    Vec3 rotateDirection{1, 0, 0};
    float rotateSpeed = 360; // degrees per second per unit of direction
    bool isRotating = true;

    void OnFrame() override;
};

} // namespace crowdrig

#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace crowdrig {

/// Moves its object (a cannon's fire point) across the muzzle, to a new random place every frame,
/// so that the fighters a cannon fires leave side by side rather than one behind the other,
/// whatever the fire rate.
class MuzzleSpread final : public Component {
public:
    /// How far either side of its rest place the object goes, along its parent's right axis.
    void SetHalfWidth(float halfWidth) { _halfWidth = halfWidth; }
    float HalfWidth() const { return _halfWidth; }

    void OnCreate() override;
    void OnFrame() override;

private:
    float _halfWidth = 0;
    Vec3 _restPosition{0};
};

} // namespace crowdrig

#pragma once
#include "engine/core/Component.h"

namespace crowdrig {

/// A soft dark disc on the ground under its object, the cheap shadow of a figure or a vehicle.
/// Every blob of a frame is drawn in one instanced call; one lifted off the ground shrinks and
/// fades.
class BlobShadow final : public Component {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    /// World height of the ground the blob lies on.
    float GroundHeight() const { return _groundHeight; }
    void SetGroundHeight(float height) { _groundHeight = height; }

private:
    float _radius = 0.5f;
    float _groundHeight = 0;
};

} // namespace crowdrig

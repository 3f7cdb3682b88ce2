#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace crowdrig {

/// Probes the ground below the object every frame with a ray along its own down axis.
class GroundDetection final : public Component {
public:
    void SetGroundLayer(uint32_t layerMask) { _groundLayer = layerMask; }
    void SetRayDistance(float distance) { _rayDistance = distance; }
    void SetRayStartPosOffset(float offset) { _rayStartPosOffset = offset; }

    bool OnGround() const { return _onGround; }
    const Vec3& GroundNormal() const { return _groundNormal; }
    const Vec3& GroundPos() const { return _groundPos; }
    /// Casts the same ray as the frame probe and changes nothing.
    bool ExistsGround() const;

    void OnFrame() override;

private:
    bool Cast(Vec3& point, Vec3& normal) const;

    uint32_t _groundLayer = 0;
    float _rayDistance = 0;
    float _rayStartPosOffset = 0;
    bool _onGround = false;
    Vec3 _groundNormal{0};
    Vec3 _groundPos{0};
};

} // namespace crowdrig

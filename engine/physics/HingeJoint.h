#pragma once
#include "engine/physics/Joint.h"

namespace crowdrig {

/// A hinge about Axis (in the object's own frame) through the anchor, with optional limits in
/// degrees measured from the placement at the moment the hinge is made.
class HingeJoint final : public Joint {
public:
    HingeJoint() : Joint(Kind::Hinge) {}

    const Vec3& Axis() const { return _axis; }
    void SetAxis(const Vec3& axis);
    bool UseLimits() const { return _useLimits; }
    float MinAngle() const { return _minAngle; }
    float MaxAngle() const { return _maxAngle; }
    void SetLimits(float minDegrees, float maxDegrees);
    void ClearLimits();

private:
    Vec3 _axis{1, 0, 0};
    bool _useLimits = false;
    float _minAngle = 0;
    float _maxAngle = 0;
};

} // namespace crowdrig

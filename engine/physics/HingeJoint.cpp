/*
 * Stores a hinge's axis and limits, calling Changed after each edit.
 */
#include "engine/physics/HingeJoint.h"

namespace crowdrig {

void HingeJoint::SetAxis(const Vec3& axis) {
    const float len = glm::length(axis);
    // An axis too short to normalise falls back to x.
    _axis = len > 1e-6f ? axis / len : Vec3(1, 0, 0);
    Changed();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    _useLimits = true;
    // Limits may come reversed: (30, -10) is stored as -10 to 30.
    _minAngle = glm::min(minDegrees, maxDegrees);
    _maxAngle = glm::max(minDegrees, maxDegrees);
    Changed();
}

void HingeJoint::ClearLimits() {
    _useLimits = false;
    Changed();
}

} // namespace crowdrig

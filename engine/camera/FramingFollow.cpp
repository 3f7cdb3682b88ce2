#include "engine/camera/FramingFollow.h"

#include <cmath>

namespace crowdrig {
namespace {

/// Share of a gap left after `damping` seconds: 1 %, so "damping" reads as the settling time.
constexpr float LOG_RESIDUAL = -4.6051702f; // ln(0.01)

float Damped(float gap, float damping, float deltaTime) {
    if (damping <= 0) {
        return gap;
    }
    return gap * (1 - std::exp(LOG_RESIDUAL * deltaTime / damping));
}

} // namespace

Vec3 FramingFollow::Solve(const Vec3& current, const Vec3& target, const Quat& rotation, float deltaTime,
                          bool snap) const {
    const Vec3 desired = target + _offset - (rotation * VEC3_FORWARD) * _distance;
    if (snap || deltaTime <= 0) {
        return desired;
    }
    const Vec3 gap = glm::inverse(rotation) * (desired - current);
    const Vec3 step{Damped(gap.x, _damping.x, deltaTime), Damped(gap.y, _damping.y, deltaTime),
                    Damped(gap.z, _damping.z, deltaTime)};
    return current + rotation * step;
}

} // namespace crowdrig

#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

Quat QuatFromEuler(const Vec3& degrees) {
    const Vec3 r = degrees * DEG_TO_RAD;
    const Quat qx = glm::angleAxis(r.x, VEC3_RIGHT);
    const Quat qy = glm::angleAxis(r.y, VEC3_UP);
    const Quat qz = glm::angleAxis(r.z, VEC3_FORWARD);
    return glm::normalize(qy * qx * qz);
}

Vec3 EulerFromQuat(const Quat& q) {
    // With M = Ry * Rx * Rz: m[1][2] = -sin x, m[1][0] / m[1][1] give z, m[0][2] / m[2][2] give y
    // (row, column). glm stores columns, so element (row r, column c) is m[c][r].
    const Mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis, put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(x * RAD_TO_DEG), WrapDegrees(y * RAD_TO_DEG), WrapDegrees(z * RAD_TO_DEG)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) {
        return QUAT_IDENTITY;
    }
    const Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // `up` is parallel to `forward`: any perpendicular will do.
        x = glm::cross(std::abs(z.y) < 0.9f ? VEC3_UP : VEC3_RIGHT, z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(Mat3(x, y, z)));
}

float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) {
        d += 360.0f;
    }
    // fmod of a tiny negative number can round up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

float DeltaAngle(float from, float to) {
    float d = WrapDegrees(to - from);
    return d > 180.0f ? d - 360.0f : d;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist < 1e-9f) {
        return target;
    }
    return current + d / dist * maxDelta;
}

} // namespace crowdrig

#pragma once
// Vector and rotation types of the whole codebase, with the conventions of the game:
// +x right, +y up, +z forward; a positive angle about y turns +z toward +x.
// Euler angles are degrees, applied z first, then x, then y.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace crowdrig {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

inline const Vec3 VEC3_RIGHT{1, 0, 0};
inline const Vec3 VEC3_UP{0, 1, 0};
inline const Vec3 VEC3_FORWARD{0, 0, 1};
inline const Quat QUAT_IDENTITY{1, 0, 0, 0}; // glm's constructor order is w, x, y, z

/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat QuatFromEuler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), that QuatFromEuler turns back into `q`.
Vec3 EulerFromQuat(const Quat& q);
/// Rotation whose +z looks along `forward` with +y as close to `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = VEC3_UP);
/// Angle wrapped into [0, 360).
float WrapDegrees(float degrees);
/// Signed difference from `from` to `to` in degrees, in (-180, 180].
float DeltaAngle(float from, float to);
float Clamp01(float v);
float Lerp(float a, float b, float t);
/// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

} // namespace crowdrig

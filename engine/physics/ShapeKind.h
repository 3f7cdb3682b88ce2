/*
 * Tells sphere, capsule and box shapes apart in one byte.
 */
#pragma once
#include <cstdint>

namespace crowdrig {

enum class ShapeKind : uint8_t { Sphere = 0, Capsule = 1, Box = 2 };

} // namespace crowdrig

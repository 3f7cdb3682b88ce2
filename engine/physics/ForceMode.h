#pragma once
#include <cstdint>

namespace crowdrig {

/// How RigidBody::AddForce reads its vector.
enum class ForceMode : uint8_t {
    Force = 0,          // newtons, over the next step
    Acceleration = 1,   // metres per second squared over the next step, whatever the mass
    Impulse = 2,        // newton-seconds, at once
    VelocityChange = 3, // metres per second, at once, whatever the mass
};

} // namespace crowdrig

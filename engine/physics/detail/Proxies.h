#pragma once
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/detail/WorldShape.h"

#include <cstdint>

class btCollisionObject;
class btRigidBody;
class btTypedConstraint;

namespace crowdrig {

class Collider;
class Joint;
class RigidBody;

namespace detail {

/// No slot: a collider without a body, a joint without its second body.
inline constexpr uint32_t NO_SLOT = UINT32_MAX;

/// What the physics world keeps of one registered collider.
struct ColliderProxy {
    Collider* collider = nullptr; // null once removed
    uint32_t body = NO_SLOT;
    uint32_t generation = 0;
    uint32_t queryStamp = 0;
    uint32_t layer = 0;
    uint64_t placedVersion = 0; // the latest transform version when its shape was placed
    bool alive = false;
    bool trigger = false;
    bool big = false;
    bool shapeDirty = true;
    btCollisionObject* mirror = nullptr; // the static solid in the dynamics
    WorldShape shape;
    Aabb bounds;
};

/// What the physics world keeps of one registered rigid body.
struct BodyProxy {
    RigidBody* body = nullptr; // null once removed
    uint32_t generation = 0;
    bool alive = false;
    bool rebuild = false;
    btRigidBody* dynamic = nullptr;
    int depth = 0;
    uint32_t colliders = 0;      // live colliders bound to it
    bool written = false;        // the step has written the pose since the body was made
    uint64_t writtenVersion = 0; // the chain version right after that write
};

/// What the physics world keeps of one registered joint.
struct JointProxy {
    Joint* joint = nullptr;
    Handle<RigidBody> own; // the body on the joint's object, found once
    bool alive = false;
    bool framesKnown = false;
    btTypedConstraint* constraint = nullptr;
    uint32_t bodyA = NO_SLOT; // the body slots the constraint ties
    uint32_t bodyB = NO_SLOT;
    /// The body, not in the dynamics, that kept the joint from being made at its last try: while
    /// that slot holds the same body still outside, there is no use trying again.
    uint32_t waitingOn = NO_SLOT;
    uint32_t waitingGeneration = 0;
    bool waitingToJoin = false; // the joint's own body was not in the world at all (switched off)
    Vec3 pivotA{0};
    Vec3 pivotB{0};
    Quat frameA = QUAT_IDENTITY;
    Quat frameB = QUAT_IDENTITY;
};

} // namespace detail
} // namespace crowdrig

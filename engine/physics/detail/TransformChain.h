#pragma once
#include "engine/math/Math.h"

#include <cstdint>

namespace crowdrig {

class Transform;

namespace detail {

/// Newest change stamp along the chain from a transform to its root.
uint64_t ChainVersion(const Transform& transform);
/// World placement, split from the transform's kept world matrix (a root reads its own fields).
void WorldPose(const Transform& transform, Vec3& position, Quat& rotation, Vec3& scale);

/// What a world pose was last split from: a root's own turn and scale, or a child's world matrix
/// without its translation. Not a number until known, so that nothing matches it.
struct PoseBasis {
    Quat rootRotation{NAN, NAN, NAN, NAN};
    Vec3 rootScale{NAN};
    Mat3 world{NAN};
};
/// WorldPose, unless the world turn and scale are still the ones `basis` kept: then only the
/// position is read and the answer is false, so a shape placed from the last pose needs only
/// moving. A full split keeps its basis and answers true.
bool TurnedWorldPose(const Transform& transform, PoseBasis& basis, Vec3& position, Quat& rotation,
                     Vec3& scale);
/// Places a transform at a world pose through its local fields: the inverse of WorldPose,
/// without building and inverting matrices.
void SetWorldPose(Transform& transform, const Vec3& position, const Quat& rotation);
/// A parent's world pose as split for placing one of its children.
struct ParentPose {
    const Transform* parent = nullptr;
    Vec3 position{0};
    Quat rotation = QUAT_IDENTITY;
    Vec3 scale{1};
};
/// SetWorldPose for a run of writes: the parent's pose is split again only when it is another
/// parent than `kept` holds. Children of one parent written one after another (a corpse's legs
/// under its hips) share one split; nothing else may move that parent between them.
void SetWorldPose(Transform& transform, const Vec3& position, const Quat& rotation, ParentPose& kept);
/// Parents above the object's transform.
int Depth(const Transform& transform);

} // namespace detail
} // namespace crowdrig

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
/// Places a transform at a world pose through its local fields: the inverse of WorldPose,
/// without building and inverting matrices.
void SetWorldPose(Transform& transform, const Vec3& position, const Quat& rotation);
/// Parents above the object's transform.
int Depth(const Transform& transform);

} // namespace detail
} // namespace crowdrig

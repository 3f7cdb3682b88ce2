#pragma once
#include "engine/anim/SkinnedMeshData.h"

#include <span>

namespace crowdrig {

/// CPU linear-blend skinning: writes the posed position and normal of every vertex of `mesh`
/// into the output spans, which hold at least one entry per vertex. Allocates nothing.
void SkinVertices(const SkinnedMeshData& mesh, std::span<const Mat4> skinMatrices,
                  std::span<Vec3> outPositions, std::span<Vec3> outNormals);

} // namespace crowdrig

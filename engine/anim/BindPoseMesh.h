#pragma once
#include "engine/anim/SkinnedMeshData.h"

#include <memory>

namespace crowdrig {

class Mesh;

/// The render mesh of a skinned source: its bind-pose vertices with their bones and weights, for
/// the GPU to pose. Made once per source and shared by every renderer of it, so that figures
/// with the same source and material draw in one instanced call.
std::shared_ptr<Mesh> BindPoseMesh(const std::shared_ptr<const SkinnedMeshData>& source);

} // namespace crowdrig

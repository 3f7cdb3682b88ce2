#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace crowdrig {

/// A mesh as modelled in the bind pose, in the space of the skeleton's object, with up to four
/// bone influences per vertex (weights sum to 1; unused slots weigh 0).
struct SkinnedMeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<std::array<uint8_t, 4>> boneIndices;
    std::vector<Vec4> boneWeights;
    std::vector<uint32_t> indices;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
};

} // namespace crowdrig

#include "engine/anim/SkinVertices.h"

#include <cassert>
#include <cmath>

namespace crowdrig {

void SkinVertices(const SkinnedMeshData& mesh, std::span<const Mat4> skinMatrices,
                  std::span<Vec3> outPositions, std::span<Vec3> outNormals) {
    const size_t count = mesh.positions.size();
    assert(outPositions.size() >= count && outNormals.size() >= count);
    for (size_t v = 0; v < count; ++v) {
        const auto& bones = mesh.boneIndices[v];
        const Vec4& w = mesh.boneWeights[v];
        Mat4 m;
        // Most vertices of a low-poly rig follow one bone: skip the blend for them.
        if (w.x >= 0.999f) {
            m = skinMatrices[bones[0]];
        } else {
            m = skinMatrices[bones[0]] * w.x;
            if (w.y > 0) {
                m += skinMatrices[bones[1]] * w.y;
            }
            if (w.z > 0) {
                m += skinMatrices[bones[2]] * w.z;
            }
            if (w.w > 0) {
                m += skinMatrices[bones[3]] * w.w;
            }
        }
        outPositions[v] = Vec3(m * Vec4(mesh.positions[v], 1));
        // Rigs here scale nothing unevenly, so the upper 3x3 turns normals well enough.
        const Vec3 n = Vec3(m * Vec4(mesh.normals[v], 0));
        const float len2 = glm::dot(n, n);
        outNormals[v] = len2 > 0 ? n * (1.0f / std::sqrt(len2)) : mesh.normals[v];
    }
}

} // namespace crowdrig

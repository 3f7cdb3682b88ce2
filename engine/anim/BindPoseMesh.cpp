/*
 * Turns skinned source data into a render mesh and hands the same mesh to every caller that passes
 * the same source. The cache holds weak pointers on both sides, so it keeps neither sources nor
 * meshes alive; callers own the result.
 */
#include "engine/anim/BindPoseMesh.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace crowdrig {
namespace {

struct Entry {
    std::weak_ptr<const SkinnedMeshData> source;
    std::weak_ptr<Mesh> mesh;
};

std::shared_ptr<Mesh> Build(const SkinnedMeshData& source) {
    auto mesh = std::make_shared<Mesh>("skinned");
    mesh->positions = source.positions;
    mesh->normals = source.normals;
    mesh->colors = source.colors;
    mesh->indices = source.indices;
    mesh->boneIndices.reserve(source.VertexCount());
    for (const auto& bones : source.boneIndices) {
        mesh->boneIndices.emplace_back(bones[0], bones[1], bones[2], bones[3]);
    }
    mesh->boneWeights = source.boneWeights;
    return mesh;
}

} // namespace

std::shared_ptr<Mesh> BindPoseMesh(const std::shared_ptr<const SkinnedMeshData>& source) {
    // Sources are few (a handful of rigs and faces) and live long: a short list does.
    static std::vector<Entry> entries;
    // Pruned before the search: a source whose mesh has died drops out here and is built afresh
    // below.
    std::erase_if(entries, [](const Entry& e) { return e.source.expired() || e.mesh.expired(); });
    for (const Entry& e : entries) {
        // Matched by object identity, so two sources with equal contents still get separate
        // meshes.
        if (e.source.lock() == source) {
            return e.mesh.lock();
        }
    }
    std::shared_ptr<Mesh> mesh = Build(*source);
    entries.push_back({source, mesh});
    return mesh;
}

} // namespace crowdrig

#include "engine/anim/SkinnedMeshRenderer.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinVertices.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace crowdrig {

void SkinnedMeshRenderer::Setup(std::shared_ptr<const SkinnedMeshData> source, Skeleton& skeleton,
                                std::shared_ptr<Material> material) {
    _source = std::move(source);
    _skeleton = Handle<Skeleton>(skeleton);
    _skinMatrices.assign(skeleton.BoneCount(), Mat4(1));
    _mesh = std::make_shared<Mesh>(Owner().Name() + " (skinned)");
    _mesh->SetDynamic(true);
    MeshRenderer* renderer = Owner().GetComponent<MeshRenderer>();
    if (renderer == nullptr) {
        renderer = &Owner().AddComponent<MeshRenderer>();
    }
    renderer->SetMesh(_mesh);
    renderer->SetSharedMaterial(std::move(material));
    _renderer = Handle<MeshRenderer>(renderer);
    UpdateSkin();
}

MeshRenderer* SkinnedMeshRenderer::Renderer() const {
    return _renderer.Get();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target) {
    if (!_source || !_skeleton) {
        return;
    }
    const SkinnedMeshData& source = *_source;
    const size_t count = source.VertexCount();
    if (target.positions.size() != count || target.indices.size() != source.indices.size()) {
        target.positions.resize(count);
        target.normals.resize(count);
        target.colors = source.colors;
        target.uvs.clear();
        target.indices = source.indices;
        target.MarkTopologyChanged();
    }
    _skeleton->ComputeSkinMatrices(_skinMatrices);
    SkinVertices(source, _skinMatrices, target.positions, target.normals);
    target.MarkVerticesChanged();
}

void SkinnedMeshRenderer::UpdateSkin() {
    if (_mesh) {
        BakeMesh(*_mesh);
    }
}

void SkinnedMeshRenderer::OnLateFrame() {
    const MeshRenderer* renderer = _renderer.Get();
    if (renderer != nullptr && renderer->IsVisible()) {
        UpdateSkin();
    }
}

} // namespace crowdrig

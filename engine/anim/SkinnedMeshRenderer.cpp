#include "engine/anim/SkinnedMeshRenderer.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinVertices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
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
    _posedMatrices.clear();
    _skinCount = 0;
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
    _skeleton->ComputeSkinMatrices(_skinMatrices);
    WriteSkin(target);
}

void SkinnedMeshRenderer::WriteSkin(Mesh& target) {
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
    SkinVertices(source, _skinMatrices, target.positions, target.normals);
    target.MarkVerticesChanged();
}

void SkinnedMeshRenderer::UpdateSkin() {
    if (_mesh) {
        BakeMesh(*_mesh);
        _posedMatrices = _skinMatrices;
    }
}

void SkinnedMeshRenderer::SetSkinInterval(int frames, int phase) {
    _skinInterval = std::max(frames, 1);
    _skinPhase = ((phase % _skinInterval) + _skinInterval) % _skinInterval;
}

void SkinnedMeshRenderer::OnLateFrame() {
    const MeshRenderer* renderer = _renderer.Get();
    if (renderer == nullptr || !renderer->IsVisible() || !_mesh || !_source || !_skeleton) {
        return;
    }
    if (_skinInterval > 1) {
        const uint64_t frame = GetWorld().GetTime().frameCount;
        if ((frame + static_cast<uint64_t>(_skinInterval - _skinPhase)) %
                static_cast<uint64_t>(_skinInterval) !=
            0) {
            return;
        }
    }
    // A pose that has not moved (a corpse at rest, a figure standing still) is skinned already.
    _skeleton->ComputeSkinMatrices(_skinMatrices);
    if (_posedMatrices.size() == _skinMatrices.size() &&
        std::equal(_skinMatrices.begin(), _skinMatrices.end(), _posedMatrices.begin())) {
        return;
    }
    WriteSkin(*_mesh);
    _posedMatrices = _skinMatrices;
    ++_skinCount;
}

} // namespace crowdrig

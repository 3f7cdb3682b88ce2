/*
 * Feeds a skeleton's skin matrices to a MeshRenderer on the same object. Setup binds the parts and
 * pushes a first pose; after that the late-frame hook decides in stages whether to push another:
 * first the turn and visibility, then the bones' version stamp, then whether anything is drawn,
 * and last a comparison of the matrices themselves. Baking is a separate path that skins on the
 * CPU into a mesh the caller supplies, sharing only the scratch matrices with the hook.
 */
#include "engine/anim/SkinnedMeshRenderer.h"

#include "engine/anim/BindPoseMesh.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinVertices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace crowdrig {

void SkinnedMeshRenderer::Setup(std::shared_ptr<const SkinnedMeshData> source, Skeleton& skeleton,
                                std::shared_ptr<Material> material) {
    _source = std::move(source);
    _skeleton = Handle<Skeleton>(skeleton);
    // The scratch gets its size only here, while ComputeSkinMatrices asserts one entry per bone,
    // so the skeleton needs its bones before this call.
    _skinMatrices.assign(skeleton.BoneCount(), Mat4(1));
    _skinCount = 0;
    _mesh = _source ? BindPoseMesh(_source) : nullptr;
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
    const SkinnedMeshData& source = *_source;
    const size_t count = source.VertexCount();
    // The counts alone decide: a target that already matches both keeps its own colours, uvs and
    // indices, and only its vertices are rewritten.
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
    MeshRenderer* renderer = _renderer.Get();
    if (renderer != nullptr && _skeleton) {
        renderer->SkinMatrices().resize(_skeleton->BoneCount());
        _skeleton->ComputeSkinMatrices(renderer->SkinMatrices());
        // Recording the version lets the next late frame skip a pose that was already handed over
        // here; the skin count is not raised.
        _takenVersion = _skeleton->PoseVersion();
    }
}

void SkinnedMeshRenderer::SetSkinInterval(int frames, int phase) {
    _skinInterval = std::max(frames, 1);
    // Wraps any phase, negative ones included, into [0, interval): with an interval of 4, phase -1
    // becomes 3.
    _skinPhase = ((phase % _skinInterval) + _skinInterval) % _skinInterval;
}

bool SkinnedMeshRenderer::TakesPoseThisFrame() const {
    // The turn first: it is the cheapest test, and the one most figures fail on most frames.
    if (_skinInterval != 1) {
        const uint64_t frame = GetWorld().GetTime().frameCount;
        // Adding interval minus phase instead of subtracting the phase keeps the unsigned sum from
        // wrapping on early frames. With interval 4 and phase 3 the sum is frame + 1, so frames 3,
        // 7 and 11 pass.
        if ((frame + static_cast<uint64_t>(_skinInterval - _skinPhase)) %
                static_cast<uint64_t>(_skinInterval) !=
            0) {
            return false;
        }
    }
    const MeshRenderer* renderer = _renderer.Get();
    return renderer != nullptr && renderer->IsVisible() && renderer->IsActiveAndEnabled() && _skeleton &&
           IsActiveAndEnabled();
}

bool SkinnedMeshRenderer::SkinsAreDrawn() const {
    // A world without a renderer (tools, tests) may still read the matrices.
    RenderSystem* render = GetWorld().GetSystem<RenderSystem>();
    return render == nullptr || !render->Backend().IsHeadless();
}

void SkinnedMeshRenderer::OnLateFrame() {
    if (!TakesPoseThisFrame()) {
        return;
    }
    // A pose that has not moved (a corpse at rest, a figure standing still) is with the renderer:
    // no bone stamped since it was taken, or the same matrices again.
    std::vector<Mat4>& drawn = _renderer->SkinMatrices();
    const std::optional<uint64_t> version = _skeleton->PoseVersion();
    // The version must be present as well as equal, since two empty optionals compare equal; with
    // a bone gone, the matrix comparison below decides instead.
    if (version && version == _takenVersion && drawn.size() == _skinMatrices.size()) {
        return;
    }
    // Stored before the early returns, so a stamp that led to identical matrices or to an undrawn
    // pose is not examined again next frame.
    _takenVersion = version;
    if (!SkinsAreDrawn()) {
        ++_skinCount; // nobody sees the matrices: the pose counts as taken, none is computed
        return;
    }
    _skeleton->ComputeSkinMatrices(_skinMatrices);
    if (drawn.size() == _skinMatrices.size() &&
        std::equal(_skinMatrices.begin(), _skinMatrices.end(), drawn.begin())) {
        return;
    }
    drawn = _skinMatrices;
    ++_skinCount;
}

} // namespace crowdrig

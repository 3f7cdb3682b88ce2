#pragma once
#include "engine/anim/SkinnedMeshData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace crowdrig {

class Material;
class Mesh;
class MeshRenderer;
class Skeleton;

/// Skins a bind-pose mesh on the CPU into a dynamic render mesh each late frame, drawn by the
/// MeshRenderer it adds to its object (the skeleton's object, whose space the mesh is in). It can
/// also bake the current pose into any other mesh, in place.
class SkinnedMeshRenderer final : public Component {
public:
    /// Binds the source mesh and skeleton, and draws with `material`.
    void Setup(std::shared_ptr<const SkinnedMeshData> source, Skeleton& skeleton,
               std::shared_ptr<Material> material);

    const SkinnedMeshData* Source() const { return _source.get(); }
    /// The renderer that draws the skinned mesh; its materials are this renderer's materials.
    MeshRenderer* Renderer() const;
    const std::shared_ptr<Mesh>& SkinnedMesh() const { return _mesh; }

    /// Writes the current pose into `target`. The first bake (or one after the vertex count
    /// changed) sets up its colours and indices; later bakes only rewrite positions and normals
    /// and allocate nothing.
    void BakeMesh(Mesh& target);
    /// Skins into the drawn mesh now; the late-frame hook does this every frame.
    void UpdateSkin();

    /// The late-frame hook skins one frame in `frames` (1: every frame), on the frames where the
    /// frame count minus `phase` is a multiple of `frames`, so renderers given different phases
    /// share the work out. Far or small figures can animate at a lower rate this way.
    void SetSkinInterval(int frames, int phase = 0);
    int SkinInterval() const { return _skinInterval; }
    /// Late-frame skins done since the set-up; frames whose pose had not changed are skipped.
    uint64_t SkinCount() const { return _skinCount; }

    void OnLateFrame() override;

private:
    /// Skins the source with the matrices already in `_skinMatrices`.
    void WriteSkin(Mesh& target);

    std::shared_ptr<const SkinnedMeshData> _source;
    Handle<Skeleton> _skeleton;
    Handle<MeshRenderer> _renderer;
    std::shared_ptr<Mesh> _mesh;
    std::vector<Mat4> _skinMatrices;
    std::vector<Mat4> _posedMatrices; // of the pose in the drawn mesh
    int _skinInterval = 1;
    int _skinPhase = 0;
    uint64_t _skinCount = 0;
};

} // namespace crowdrig

#pragma once
#include "engine/anim/SkinnedMeshData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace crowdrig {

class Material;
class Mesh;
class MeshRenderer;
class Skeleton;

/// Poses a bind-pose mesh for the MeshRenderer it adds to its object (the skeleton's object,
/// whose space the mesh is in): each late frame it writes the bones' skin matrices into that
/// renderer, and the GPU skins the shared mesh with them. It can also bake the current pose into
/// any other mesh on the CPU, in place.
class SkinnedMeshRenderer final : public Component {
public:
    /// Binds the source mesh and skeleton, and draws with `material`.
    void Setup(std::shared_ptr<const SkinnedMeshData> source, Skeleton& skeleton,
               std::shared_ptr<Material> material);

    const SkinnedMeshData* Source() const { return _source.get(); }
    /// The renderer that draws the skinned mesh; its materials are this renderer's materials.
    MeshRenderer* Renderer() const;
    /// The mesh drawn: the source in its bind pose, shared by every renderer of that source.
    const std::shared_ptr<Mesh>& SkinnedMesh() const { return _mesh; }

    /// Writes the current pose into `target` on the CPU. The first bake (or one after the vertex
    /// count changed) sets up its colours and indices; later bakes only rewrite positions and
    /// normals and allocate nothing.
    void BakeMesh(Mesh& target);
    /// Hands the current pose to the renderer now; the late-frame hook does this on its frames.
    void UpdateSkin();

    /// The late-frame hook takes the pose one frame in `frames` (1: every frame), on the frames
    /// where the frame count minus `phase` is a multiple of `frames`, so renderers given
    /// different phases share the work out. Far or small figures can animate at a lower rate.
    void SetSkinInterval(int frames, int phase = 0);
    int SkinInterval() const { return _skinInterval; }
    /// True on the frames this renderer takes a pose: it is drawn and it is its turn. The
    /// animation poses the skeleton on those frames only.
    bool TakesPoseThisFrame() const;
    /// Poses taken by the late-frame hook since the set-up; frames whose pose had not changed
    /// are not counted. With a renderer that draws nothing (the null backend) no matrix is
    /// computed, and a frame counts when a bone was stamped since the last pose.
    uint64_t SkinCount() const { return _skinCount; }

    /// False when the world's renderer draws nothing (the null backend): skin matrices and
    /// baked poses would go unseen.
    bool SkinsAreDrawn() const;

    void OnLateFrame() override;

private:
    std::shared_ptr<const SkinnedMeshData> _source;
    Handle<Skeleton> _skeleton;
    Handle<MeshRenderer> _renderer;
    std::shared_ptr<Mesh> _mesh;
    std::vector<Mat4> _skinMatrices;       // scratch: the pose being taken
    std::optional<uint64_t> _takenVersion; // the skeleton's pose version the renderer holds
    int _skinInterval = 1;
    int _skinPhase = 0;
    uint64_t _skinCount = 0;
};

} // namespace crowdrig

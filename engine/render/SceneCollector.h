#pragma once
#include "engine/render/detail/BatchIndex.h"
#include "engine/render/detail/SceneFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace crowdrig {

class World;
class Mesh;
class Material;
class Frustum;

/// Gathers what a camera sees into batches: opaque renderers grouped by mesh and material in
/// queue order, then transparent ones back to front, consecutive equal pairs merged. Blob
/// shadows join the opaque groups as one batch of their own. Whatever lies wholly outside the
/// frame's view volume (`projection * view`) is left out: renderers by their mesh's sphere
/// (posed by their bones when skinned), blobs and particles by their own size. Once the scene
/// has been seen at its largest, collecting takes nothing from the heap, however pairs come and
/// go.
class SceneCollector final {
public:
    /// What the collector draws with itself: particle systems that bring no material, and blob
    /// shadows (a flat mesh on the ground, facing up, one unit in radius).
    struct Looks {
        std::shared_ptr<Mesh> particleQuad;
        std::shared_ptr<Material> particleMaterial;
        std::shared_ptr<Mesh> blobMesh;
        std::shared_ptr<Material> blobMaterial;
    };
    explicit SceneCollector(Looks looks);

    void Collect(const World& world, const Camera& camera, SceneFrame& frame);

private:
    struct Group {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        RenderState state;
        uint32_t count = 0;  // instances this frame
        uint32_t placed = 0; // of those, written into the frame so far
    };
    /// An opaque instance and its group, in scene order: all groups share one list, so a
    /// pair's share growing (a corpse material as enemies fall) takes no room of its own.
    struct Opaque {
        uint32_t group = 0;
        InstanceData instance;
    };
    struct Sorted {
        float distance = 0;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        RenderState state;
        uint32_t firstInstance = 0; // into _sortedInstances
        uint32_t instanceCount = 0;
    };

    /// Counts an opaque instance into its group; the caller fills in what it returns.
    InstanceData& AddOpaque(const Mesh* mesh, const Material* material, const RenderState& state);
    void CollectBlobShadows(const World& world, const Frustum& frustum, SceneFrame& frame);

    Looks _looks;
    BatchIndex _index;
    std::vector<Group> _groups; // the first _groupCount are in use, the rest wait to be taken again
    size_t _groupCount = 0;
    // The pair last added: neighbours in the scene often share it.
    const Mesh* _lastMesh = nullptr;
    const Material* _lastMaterial = nullptr;
    uint32_t _lastGroup = BatchIndex::NONE;
    std::vector<Opaque> _opaque;
    std::vector<size_t> _groupOrder;
    std::vector<Sorted> _sorted;
    std::vector<InstanceData> _sortedInstances;
};

} // namespace crowdrig

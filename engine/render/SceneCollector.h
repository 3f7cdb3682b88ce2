#pragma once
#include "engine/render/detail/BatchIndex.h"
#include "engine/render/detail/SceneFrame.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace crowdrig {

class World;
class Mesh;
class Material;
class Frustum;
class ParticleSystem;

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
        uint32_t count = 0;                // instances this frame
        uint32_t first = BatchIndex::NONE; // of those gathered from renderers, into _opaque
        uint32_t last = BatchIndex::NONE;
    };
    /// An opaque renderer's instance, gathered until the groups' order is known and then written
    /// once, where the frame keeps it. All groups share one list, each linking its own items in
    /// scene order, so a pair's share growing (a corpse material as enemies fall) takes no room
    /// of its own.
    struct Opaque {
        const Mat4* model = nullptr; // the transform's own matrix: nothing moves while collecting
        Color tint;
        float firstBoneTexel = 0;
        uint32_t next = BatchIndex::NONE; // the group's next item
    };
    /// What sets one blob apart from another; the rest of its matrix is the same for all.
    struct Blob {
        Vec3 ground{0};
        float radius = 0;
        float strength = 0;
    };
    /// Something drawn after the opaque groups, sorted: one renderer's instance, or a particle
    /// system's quads, written when the order is known.
    struct Sorted {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        RenderState state;
        const ParticleSystem* particles = nullptr; // null: the renderer's instance below
        const Mat4* model = nullptr;
        Color tint;
        float firstBoneTexel = 0;
    };
    /// What the sorted items are ordered by, kept apart from them so the sort moves little: the
    /// queue and the distance in one number that orders as they do (by queue, then far to near;
    /// a distance is never negative, so its bits order as it does), then the order gathered.
    struct SortKey {
        uint64_t order = 0;
        uint32_t item = 0; // into _sorted
        static SortKey Of(int queue, float distance, size_t item) {
            const uint64_t high = static_cast<uint32_t>(queue) ^ 0x80000000u;
            const uint64_t low = ~std::bit_cast<uint32_t>(distance);
            return {high << 32 | low, static_cast<uint32_t>(item)};
        }
        bool operator<(const SortKey& other) const {
            return order != other.order ? order < other.order : item < other.item;
        }
    };

    /// The group a pair draws in this frame. Asked for every opaque instance: the lookup is
    /// inline, taking a group into this frame is not.
    uint32_t GroupOf(const Mesh* mesh, const Material* material, const RenderState& state) {
        if (mesh != _lastMesh || material != _lastMaterial) {
            uint32_t index = _index.Find(mesh, material);
            if (index == BatchIndex::NONE || _groups[index].count == 0) {
                index = StartGroup(mesh, material, state, index);
            }
            _lastMesh = mesh;
            _lastMaterial = material;
            _lastGroup = index;
        }
        return _lastGroup;
    }
    /// Makes the pair's group (`index`, or a new one for NONE) ready to count this frame's instances.
    uint32_t StartGroup(const Mesh* mesh, const Material* material, const RenderState& state, uint32_t index);
    /// Links an opaque renderer's instance into its group's list.
    void AddOpaque(const Mesh* mesh, const Material* material, const RenderState& state, const Mat4& model,
                   Color tint, float firstBoneTexel) {
        Group& group = _groups[GroupOf(mesh, material, state)];
        const auto at = static_cast<uint32_t>(_opaque.size());
        _opaque.push_back({&model, tint, firstBoneTexel, BatchIndex::NONE});
        if (group.first == BatchIndex::NONE) {
            group.first = at;
        } else {
            _opaque[group.last].next = at;
        }
        group.last = at;
        ++group.count;
    }
    void CollectBlobShadows(const World& world, const Frustum& frustum, SceneFrame& frame);
    /// Writes the used groups into the frame by queue, each group's instances in scene order.
    void PlaceOpaque(SceneFrame& frame);
    /// Writes the sorted items into the frame by queue, far to near, consecutive equal pairs merged.
    void PlaceSorted(const Frustum& frustum, const Mat4& facing, SceneFrame& frame);

    Looks _looks;
    BatchIndex _index;
    std::vector<Group> _groups; // the first _groupCount are in use, the rest wait to be taken again
    size_t _groupCount = 0;
    // The pair last added this frame.
    const Mesh* _lastMesh = nullptr;
    const Material* _lastMaterial = nullptr;
    uint32_t _lastGroup = BatchIndex::NONE;
    std::vector<Opaque> _opaque;
    std::vector<Blob> _blobs; // this frame's, drawn after the renderers of their group
    uint32_t _blobGroup = BatchIndex::NONE;
    std::vector<size_t> _groupOrder;
    std::vector<Sorted> _sorted;
    std::vector<SortKey> _sortKeys;
};

} // namespace crowdrig

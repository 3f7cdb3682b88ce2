#pragma once
#include "engine/render/detail/SceneFrame.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace crowdrig {

class World;
class Mesh;
class Material;

/// Gathers what a camera sees into batches: opaque renderers grouped by mesh and material in
/// queue order, then transparent ones back to front, consecutive equal pairs merged. Blob
/// shadows join the opaque groups as one batch of their own.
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
        std::vector<InstanceData> instances;
    };
    struct Sorted {
        float distance = 0;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        RenderState state;
        uint32_t firstInstance = 0; // into _sortedInstances
        uint32_t instanceCount = 0;
    };
    struct PairHash {
        size_t operator()(const std::pair<const Mesh*, const Material*>& key) const {
            return std::hash<const void*>()(key.first) * 31u ^ std::hash<const void*>()(key.second);
        }
    };

    void AddOpaque(const Mesh* mesh, const Material* material, const RenderState& state,
                   const InstanceData& instance);
    void CollectBlobShadows(const World& world);

    Looks _looks;
    std::unordered_map<std::pair<const Mesh*, const Material*>, size_t, PairHash> _groupIndex;
    std::vector<Group> _groups;
    std::vector<size_t> _groupOrder;
    std::vector<Sorted> _sorted;
    std::vector<InstanceData> _sortedInstances;
};

} // namespace crowdrig

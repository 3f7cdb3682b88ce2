#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/BoundingSphere.h"

#include <cstdint>
#include <string>
#include <vector>

namespace crowdrig {

/// Triangle geometry: positions, normals, UVs, colours and indices. The renderer uploads it
/// once and again only when a version changes. Meshes are shared through std::shared_ptr.
/// A copy is another mesh with a serial of its own; assigning one mesh to another keeps the
/// target's serial and moves its versions on, so a GPU copy made from it is made again.
class Mesh final {
public:
    Mesh();
    explicit Mesh(std::string name);

    const std::string& Name() const { return _name; }
    /// Unique for the life of the process; renderers key their GPU copies on it.
    uint64_t Serial() const { return _id.serial; }

    std::vector<Vec3> positions;
    // Empty: flat shading is not computed, the mesh reads as unlit. A zero normal: the vertex is
    // shaded by the plane of each face it belongs to (corners shared by faceted shapes).
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors; // empty: white
    std::vector<uint32_t> indices;
    /// Up to four bones per vertex (bone numbers as floats) and their weights; empty for meshes
    /// that are not skinned. A skinned mesh is drawn in its renderer's pose, on the GPU.
    std::vector<Vec4> boneIndices;
    std::vector<Vec4> boneWeights;

    /// A mesh whose vertices change often (baked skinning): its buffers are sized for streaming.
    bool IsDynamic() const { return _dynamic; }
    void SetDynamic(bool dynamic) { _dynamic = dynamic; }

    /// Call after writing new vertex values with the same vertex count: a cheap in-place upload.
    void MarkVerticesChanged() { ++_id.vertexVersion; }
    /// Call after changing the vertex count or the indices: buffers are rebuilt.
    void MarkTopologyChanged() { ++_id.topologyVersion; }
    uint64_t VertexVersion() const { return _id.vertexVersion; }
    uint64_t TopologyVersion() const { return _id.topologyVersion; }

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    bool IsSkinned() const { return !boneIndices.empty() && boneIndices.size() == positions.size(); }
    /// Fills `normals` with area-weighted vertex normals.
    void RecalculateNormals();
    /// Axis-aligned bounds of the positions (zero for an empty mesh).
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
    /// A sphere around the positions, worked out again only after a version moved on.
    const BoundingSphere& LocalSphere() const {
        // Asked for every renderer every frame: the check is inline, the work is not.
        if (_sphere.vertexVersion == _id.vertexVersion && _sphere.topologyVersion == _id.topologyVersion) {
            return _sphere.sphere;
        }
        return RefreshSphere();
    }
    /// Appends another mesh, its vertices moved by `transform`.
    void Append(const Mesh& other, const Mat4& transform = Mat4(1));

private:
    /// What names one mesh to the renderer. Copying makes a new name; assigning keeps the
    /// target's and moves its versions past both, so the geometry that came in is uploaded.
    struct Identity {
        Identity();
        Identity(const Identity&) : Identity() {}
        Identity& operator=(const Identity& other);
        uint64_t serial;
        uint64_t vertexVersion = 1;
        uint64_t topologyVersion = 1;
    };

    struct CachedSphere {
        BoundingSphere sphere;
        uint64_t vertexVersion = 0;
        uint64_t topologyVersion = 0;
    };

    const BoundingSphere& RefreshSphere() const;

    std::string _name;
    Identity _id;
    mutable CachedSphere _sphere;
    bool _dynamic = false;
};

} // namespace crowdrig

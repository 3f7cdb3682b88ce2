#pragma once
#include "engine/anim/SkinnedMeshData.h"

#include <functional>

namespace crowdrig {

class Mesh;

/// Bone influences of one vertex.
struct SkinBinding {
    std::array<uint8_t, 4> bones{0, 0, 0, 0};
    Vec4 weights{1, 0, 0, 0};
    static SkinBinding Rigid(int bone) { return {{static_cast<uint8_t>(bone), 0, 0, 0}, {1, 0, 0, 0}}; }
};

/// Builds flat-shaded low-poly shapes into a skinned mesh: every triangle has its own three
/// vertices with the face normal, which is what gives the faceted look, until `ShareCorners`
/// stores the corners once and leaves the shading to each face's plane.
class SkinnedMeshBuilder final {
public:
    using Binder = std::function<SkinBinding(const Vec3&)>;

    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, Color color, const Binder& bind);
    /// A solid of revolution around the segment `from`..`to`: `profile` lists (offset along the
    /// axis from `from`, radius) pairs from one end to the other; radius 0 makes a pole.
    void AddLathe(const Vec3& from, const Vec3& to, const std::vector<Vec2>& profile, int sides, Color color,
                  const Binder& bind);
    /// Cylinder with cone-tipped ends: a stubby limb.
    void AddCapsule(const Vec3& from, const Vec3& to, float radius, int sides, int capRings, Color color,
                    const Binder& bind);
    void AddSphere(const Vec3& center, const Vec3& radii, int sides, int rings, Color color,
                   const Binder& bind);
    void AddBox(const Vec3& center, const Vec3& half, const Quat& rotation, Color color, const Binder& bind);

    /// Stores each corner that faces share once (same place, colour and bones), with a zero
    /// normal: the renderer then shades every face by its own plane, so the mesh keeps its facets
    /// while the driver transforms a fraction of the vertices. Call once, after the last shape.
    void ShareCorners();

    SkinnedMeshData& Data() { return _data; }
    /// The same triangles as a plain render mesh (bones dropped).
    void CopyTo(Mesh& mesh) const;

private:
    SkinnedMeshData _data;
};

} // namespace crowdrig

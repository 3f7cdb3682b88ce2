/*
 * Turns simple solids into triangles with a colour and bone weights at each corner. Capsules and
 * spheres are reduced to lathes, and every shape ends in AddTriangle, which appends three fresh
 * vertices per face. ShareCorners then replaces that list with an indexed one without usable
 * normals, so it belongs after the last shape. The result leaves through Data with its bones or
 * through CopyTo without them.
 */
#include "content/characters/SkinnedMeshBuilder.h"

#include "engine/render/Mesh.h"

#include <cmath>
#include <functional>
#include <unordered_map>

namespace crowdrig {

void SkinnedMeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, Color color,
                                     const Binder& bind) {
    const Vec3 cross = glm::cross(b - a, c - a);
    const float len = glm::length(cross);
    // The cross product's length is twice the triangle's area, so this also keeps the division
    // below away from zero.
    if (len < 1e-9f) {
        return; // degenerate: nothing to see
    }
    // Winding is clockwise seen from outside in our left-handed frame, so the normal is a x b.
    const Vec3 normal = cross / len;
    // The centroid decides for the whole face: if its first weight is full, all three corners take
    // that binding; otherwise bind is asked again at each corner.
    const SkinBinding binding = bind((a + b + c) / 3.0f);
    for (const Vec3& p : {a, b, c}) {
        // Taken before the position is pushed, so the size is the index of the new vertex.
        _data.indices.push_back(static_cast<uint32_t>(_data.positions.size()));
        _data.positions.push_back(p);
        _data.normals.push_back(normal);
        _data.colors.push_back(color);
        // Blended bindings are taken per vertex so neighbouring faces bend together.
        const SkinBinding own = binding.weights.x >= 0.999f ? binding : bind(p);
        _data.boneIndices.push_back(own.bones);
        _data.boneWeights.push_back(own.weights);
    }
}

void SkinnedMeshBuilder::AddLathe(const Vec3& from, const Vec3& to, const std::vector<Vec2>& profile,
                                  int sides, Color color, const Binder& bind) {
    Vec3 axis = to - from;
    const float length = glm::length(axis);
    // Coinciding ends have no direction, so the axis falls back to up.
    axis = length > 0 ? axis / length : VEC3_UP;
    // The helper must not be parallel to the axis, or the cross product would vanish and could not
    // be normalized. Upright shapes therefore use forward instead.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? VEC3_UP : VEC3_FORWARD;
    const Vec3 u = glm::normalize(glm::cross(helper, axis));
    const Vec3 v = glm::cross(axis, u);
    auto point = [&](size_t ring, int side) {
        const float angle = 2.0f * PI * static_cast<float>(side) / static_cast<float>(sides);
        const Vec2 pr = profile[ring];
        return from + axis * pr.x + (u * std::cos(angle) + v * std::sin(angle)) * pr.y;
    };
    // Written as r + 1 < size so that an empty profile does not wrap around; fewer than two points
    // draw nothing.
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < sides; ++s) {
            const Vec3 a = point(r, s);
            const Vec3 b = point(r, s + 1);
            const Vec3 c = point(r + 1, s + 1);
            const Vec3 d = point(r + 1, s);
            // On a ring of radius 0 all its points coincide, so one of the quad's two triangles
            // has no area. Each test leaves out the one whose edge lies on such a pole.
            if (profile[r].y > 0) {
                AddTriangle(a, b, c, color, bind);
            }
            if (profile[r + 1].y > 0) {
                AddTriangle(a, c, d, color, bind);
            }
        }
    }
}

void SkinnedMeshBuilder::AddCapsule(const Vec3& from, const Vec3& to, float radius, int sides, int capRings,
                                    Color color, const Binder& bind) {
    const float length = glm::length(to - from);
    std::vector<Vec2> profile;
    profile.push_back({-radius, 0});
    // The cap's rings lie on a quarter circle, without its two ends. With two rings the angles are
    // 30 and 60 degrees, giving offsets -0.866 and -0.5 radii and widths 0.5 and 0.866 radii.
    for (int i = 1; i <= capRings; ++i) {
        const float a = 0.5f * PI * static_cast<float>(i) / static_cast<float>(capRings + 1);
        profile.push_back({-radius * std::cos(a), radius * std::sin(a)});
    }
    profile.push_back({0, radius});
    profile.push_back({length, radius});
    // Counts down so that offsets along the axis keep rising, which keeps the winding the same as
    // in the first cap.
    for (int i = capRings; i >= 1; --i) {
        const float a = 0.5f * PI * static_cast<float>(i) / static_cast<float>(capRings + 1);
        profile.push_back({length + radius * std::cos(a), radius * std::sin(a)});
    }
    profile.push_back({length + radius, 0});
    AddLathe(from, to, profile, sides, color, bind);
}

void SkinnedMeshBuilder::AddSphere(const Vec3& center, const Vec3& radii, int sides, int rings, Color color,
                                   const Binder& bind) {
    std::vector<Vec2> profile;
    // rings counts the bands from pole to pole, so 2 gives pole, equator, pole: with 4 sides that
    // is an octahedron of 8 faces.
    for (int i = 0; i <= rings; ++i) {
        const float a = PI * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({-std::cos(a), std::sin(a)});
    }
    // A unit lathe along y, then stretched to the radii.
    SkinnedMeshBuilder unit;
    // The offsets run from -1 to 1 around the start point, which centres the sphere on the origin.
    // Its binding is a filler, since only the positions are read.
    unit.AddLathe(Vec3(0), VEC3_UP, profile, sides, color, [](const Vec3&) { return SkinBinding{}; });
    const auto& p = unit._data.positions;
    // The unit's corners were never shared, so every three positions are one triangle. Passing
    // them through AddTriangle again gives normals that fit the stretched shape and lets bind see
    // the final places.
    for (size_t i = 0; i + 2 < p.size(); i += 3) {
        AddTriangle(center + p[i] * radii, center + p[i + 1] * radii, center + p[i + 2] * radii, color, bind);
    }
}

void SkinnedMeshBuilder::AddBox(const Vec3& center, const Vec3& half, const Quat& rotation, Color color,
                                const Binder& bind) {
    auto corner = [&](int x, int y, int z) {
        // Scaled before it is rotated, so half is measured along the box's own axes.
        return center + rotation * (half * Vec3(x ? 1.0f : -1.0f, y ? 1.0f : -1.0f, z ? 1.0f : -1.0f));
    };
    // Each face as two triangles, wound clockwise seen from outside.
    const int faces[6][4][3] = {
        {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}},
        {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}, {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}},
        {{1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        const Vec3 a = corner(f[0][0], f[0][1], f[0][2]);
        const Vec3 b = corner(f[1][0], f[1][1], f[1][2]);
        const Vec3 c = corner(f[2][0], f[2][1], f[2][2]);
        const Vec3 d = corner(f[3][0], f[3][1], f[3][2]);
        AddTriangle(a, b, c, color, bind);
        AddTriangle(a, c, d, color, bind);
    }
}

void SkinnedMeshBuilder::ShareCorners() {
    // The normal is left out on purpose: faces meeting at a corner differ in it and would never
    // merge. A rigid one-colour box goes from 36 vertices to 8 and keeps its 36 indices.
    struct Corner {
        Vec3 position;
        Color color;
        std::array<uint8_t, 4> bones;
        Vec4 weights;
        bool operator==(const Corner&) const = default;
    };
    // Bones and most weights are not hashed, which costs only collisions, as operator== settles
    // those. Equal corners must still hash equally.
    struct CornerHash {
        size_t operator()(const Corner& c) const {
            const auto bits = [](float f) { return std::hash<float>{}(f); };
            return bits(c.position.x) ^ (bits(c.position.y) * 31) ^ (bits(c.position.z) * 961) ^
                   (bits(c.color.r + c.color.g + c.color.b) * 29791) ^ (bits(c.weights.x) * 923521);
        }
    };
    SkinnedMeshData shared;
    std::unordered_map<Corner, uint32_t, CornerHash> seen;
    seen.reserve(_data.positions.size());
    for (uint32_t old : _data.indices) {
        const Corner corner{_data.positions[old], _data.colors[old], _data.boneIndices[old],
                            _data.boneWeights[old]};
        // Offers the next free index, which is kept only if the corner is new. The five arrays
        // below must grow together for that index to fit them all.
        const auto [at, added] = seen.try_emplace(corner, static_cast<uint32_t>(shared.positions.size()));
        if (added) {
            shared.positions.push_back(corner.position);
            shared.normals.emplace_back(0); // no normal of its own: shaded by each face's plane
            shared.colors.push_back(corner.color);
            shared.boneIndices.push_back(corner.bones);
            shared.boneWeights.push_back(corner.weights);
        }
        // Added for old and new corners alike, so triangles keep their order and winding.
        shared.indices.push_back(at->second);
    }
    _data = std::move(shared);
}

void SkinnedMeshBuilder::CopyTo(Mesh& mesh) const {
    mesh.positions = _data.positions;
    mesh.normals = _data.normals;
    mesh.colors = _data.colors;
    mesh.indices = _data.indices;
    // The shapes carry no texture coordinates, and old ones would not match the new vertices.
    mesh.uvs.clear();
    // Comes last, once all the arrays have been replaced.
    mesh.MarkTopologyChanged();
}

} // namespace crowdrig

/*
 * Keeps a mesh's identity and derived data in step with its public vertex arrays. Code here that
 * rewrites normals or geometry ends by raising a version, which is what puts the cached sphere out
 * of date. Callers that write the arrays directly must raise a version themselves.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace crowdrig {
namespace {
std::atomic<uint64_t> g_nextSerial{1};
} // namespace

Mesh::Identity::Identity() : serial(g_nextSerial.fetch_add(1)) {}

Mesh::Identity& Mesh::Identity::operator=(const Identity& other) {
    if (this != &other) {
        // Going one past the larger version gives a number neither mesh has had: 3 assigned from 7
        // becomes 8.
        vertexVersion = std::max(vertexVersion, other.vertexVersion) + 1;
        topologyVersion = std::max(topologyVersion, other.topologyVersion) + 1;
    }
    return *this;
}

Mesh::Mesh() = default;

Mesh::Mesh(std::string name) : _name(std::move(name)) {}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i];
        const uint32_t b = indices[i + 1];
        const uint32_t c = indices[i + 2];
        // Left-handed, clockwise front faces: (b - a) x (c - a) points out.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger faces weigh more.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex in no triangle, or one whose face normals cancel out, has length 0 and gets up
        // instead of a division by zero.
        n = len > 0 ? n / len : VEC3_UP;
    }
    MarkVerticesChanged();
}

Vec3 Mesh::BoundsMin() const {
    if (positions.empty()) {
        return Vec3(0);
    }
    Vec3 m = positions[0];
    for (const Vec3& p : positions) {
        m = glm::min(m, p);
    }
    return m;
}

Vec3 Mesh::BoundsMax() const {
    if (positions.empty()) {
        return Vec3(0);
    }
    Vec3 m = positions[0];
    for (const Vec3& p : positions) {
        m = glm::max(m, p);
    }
    return m;
}

const BoundingSphere& Mesh::RefreshSphere() const {
    const Vec3 center = (BoundsMin() + BoundsMax()) * 0.5f;
    float farthest = 0;
    for (const Vec3& p : positions) {
        farthest = std::max(farthest, glm::distance(center, p));
    }
    // Storing the versions with the sphere lets LocalSphere return it until either one moves.
    _sphere = {{center, farthest}, _id.vertexVersion, _id.topologyVersion};
    return _sphere.sphere;
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    const auto base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale; the
    // 3x3 part must be invertible.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
    // Decided before the loop, because the first push makes positions non-empty.
    const bool wantNormals = !normals.empty() || positions.empty();
    const bool wantUvs = !uvs.empty() || positions.empty();
    const bool wantColors = !colors.empty() || positions.empty() || !other.colors.empty();
    // Vertices already here turn white when only the appended mesh brings colours, so colours stay
    // matched to positions.
    if (wantColors && colors.size() < positions.size()) {
        colors.resize(positions.size(), COLOR_WHITE);
    }
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1)));
        if (wantNormals) {
            normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i])
                                                       : VEC3_UP);
        }
        if (wantUvs) {
            uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0));
        }
        if (wantColors) {
            colors.push_back(i < other.colors.size() ? other.colors[i] : COLOR_WHITE);
        }
    }
    for (uint32_t index : other.indices) {
        indices.push_back(base + index);
    }
    MarkTopologyChanged();
}

} // namespace crowdrig

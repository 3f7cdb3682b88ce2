/*
 * Builds meshes from flat faces, single triangles and profiles turned about the y axis. Each shape
 * first appends vertices with the normals it wants, without caring about corner order, and then
 * passes through FacingOut, which settles the winding from those normals. A new shape must
 * therefore give usable normals to its vertices and finish with the same call. Flat faces repeat
 * their corner vertices to keep edges hard, while turned surfaces share vertices between
 * neighbouring quads to look smooth.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {
namespace {

// The four arrays grow together, so an index taken from the size of positions is valid for
// normals, UVs and colours too.
void AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv, Color c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(c);
}

// A flat face a-b-c-d with one normal.
void AddFace(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Color color) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    AddVertex(m, a, normal, {0, 0}, color);
    AddVertex(m, b, normal, {1, 0}, color);
    AddVertex(m, c, normal, {1, 1}, color);
    AddVertex(m, d, normal, {0, 1}, color);
    // Two triangles share the diagonal a-c. With 8 vertices already in the mesh the indices are 8,
    // 9, 10 and 8, 10, 11.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Color color) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has no direction of its own, so it starts from up rather than
    // dividing by zero.
    n = len > 0 ? n / len : VEC3_UP;
    if (glm::dot(n, (a + b + c) / 3.0f) < 0) {
        n = -n; // shapes are convex about the origin: face away from it
    }
    const auto base = static_cast<uint32_t>(m.positions.size());
    AddVertex(m, a, n, {0, 0}, color);
    AddVertex(m, b, n, {1, 0}, color);
    AddVertex(m, c, n, {0, 1}, color);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A smooth surface of revolution about y from a profile of (radius, y) points.
std::shared_ptr<Mesh> Lathe(const char* name, const std::vector<Vec2>& profile,
                            const std::vector<Vec2>& normals2, int segments, Color color) {
    auto mesh = std::make_shared<Mesh>(name);
    for (size_t r = 0; r < profile.size(); ++r) {
        // The last column repeats the first position with u = 1 instead of 0, so a texture closes
        // at the seam. 16 segments make 17 columns.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a);
            const float sa = std::sin(a);
            // The tiny upward nudge keeps normalize from dividing by zero when a profile normal is
            // zero.
            const Vec3 n = glm::normalize(Vec3(normals2[r].x * ca, normals2[r].y, normals2[r].x * sa) +
                                          Vec3(0, 1e-6f, 0));
            // The v coordinate divides by the number of profile steps, so a profile needs at least
            // two points.
            AddVertex(*mesh, {profile[r].x * ca, profile[r].y, profile[r].x * sa}, n,
                      {static_cast<float>(s) / static_cast<float>(segments),
                       static_cast<float>(r) / static_cast<float>(profile.size() - 1)},
                      color);
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // Joins column s of one ring to the ring after it. With 16 segments a row is 17
            // vertices, so r = 1, s = 2 gives a = 19, b = 36 and the triangles 19, 36, 20 and 20,
            // 36, 37.
            const uint32_t a = r * row + s;
            const uint32_t b = a + row;
            mesh->indices.insert(mesh->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

/// Turns every triangle to face the way its vertex normals point: seen from that side its corners
/// go clockwise (left-handed), which is the side the renderer draws. The shapes above are built
/// for their normals, not their winding.
std::shared_ptr<Mesh> FacingOut(std::shared_ptr<Mesh> mesh) {
    std::vector<uint32_t>& ix = mesh->indices;
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        const Vec3& a = mesh->positions[ix[i]];
        const Vec3 face = glm::cross(mesh->positions[ix[i + 1]] - a, mesh->positions[ix[i + 2]] - a);
        // The sum of the three normals stands for the whole triangle, since on a curved surface
        // they differ from corner to corner.
        const Vec3 normal = mesh->normals[ix[i]] + mesh->normals[ix[i + 1]] + mesh->normals[ix[i + 2]];
        if (glm::dot(face, normal) < 0) {
            // Swapping two corners reverses the winding and leaves the vertices alone. For
            // (0,0,0), (1,0,0), (0,0,1) with normals up, face is (0,-1,0) and the dot product is
            // -3, so the corners are swapped.
            std::swap(ix[i + 1], ix[i + 2]);
        }
    }
    return mesh;
}

} // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(Vec3 size, Color color) {
    return BevelledBox(size, 0, color);
}

std::shared_ptr<Mesh> MeshBuilder::BevelledBox(Vec3 size, float bevel, Color color) {
    auto mesh = std::make_shared<Mesh>(bevel > 0 ? "BevelledBox" : "Box");
    const Vec3 h = size * 0.5f;
    // Stopping at 99% of the smallest half size leaves every main face some area. Size (2, 4, 6)
    // with bevel 5 gives b = 0.99 and inner half sizes 0.01, 1.01 and 2.01. The clamp needs an
    // upper limit of at least 0, so size must not be negative.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    const Vec3 in = h - Vec3(b); // inner half size
    // Six main faces, inset by the bevel.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // The two axes that span the face, found by wrapping round: axis 1 gives u = 2 and v =
            // 0.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            Vec3 n(0);
            n[axis] = sign;
            auto corner = [&](float su, float sv) {
                Vec3 p(0);
                p[axis] = sign * h[axis];
                p[u] = su * in[u];
                p[v] = sv * in[v];
                return p;
            };
            AddFace(*mesh, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n, color);
        }
    }
    // Without a bevel the inner and outer half sizes are equal, so the six faces already meet and
    // there is no gap to fill.
    if (b <= 0) {
        return FacingOut(mesh);
    }
    // Twelve edge strips and eight corner triangles.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float su : {-1.0f, 1.0f}) {
            for (float sv : {-1.0f, 1.0f}) {
                // Gives one corner of the strip along this edge. With onU the point lies on the
                // border of the main face across u, otherwise on that of the face across v, so the
                // strip closes the gap between them exactly.
                auto point = [&](float along, bool onU) {
                    Vec3 p(0);
                    p[axis] = along * in[axis];
                    p[u] = su * (onU ? h[u] : in[u]);
                    p[v] = sv * (onU ? in[v] : h[v]);
                    return p;
                };
                Vec3 n(0);
                n[u] = su;
                n[v] = sv;
                AddFace(*mesh, point(-1, true), point(1, true), point(1, false), point(-1, false),
                        glm::normalize(n), color);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                // Each corner touches a different main face, which closes the hole left where
                // three edge strips meet.
                AddTriangle(*mesh, {sx * h.x, sy * in.y, sz * in.z}, {sx * in.x, sy * h.y, sz * in.z},
                            {sx * in.x, sy * in.y, sz * h.z}, color);
            }
        }
    }
    return FacingOut(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, Color color) {
    // Fewer than three segments enclose no volume, and zero would divide by zero in the angle.
    segments = std::max(3, segments);
    const float hy = height * 0.5f;
    // The side's normals point straight out. The caps below add rim vertices of their own with
    // vertical normals, so the rim stays a hard edge.
    auto mesh = Lathe("Cylinder", {{radius, -hy}, {radius, hy}}, {{1, 0}, {1, 0}}, segments, color);
    for (float sign : {-1.0f, 1.0f}) {
        const auto centre = static_cast<uint32_t>(mesh->positions.size());
        AddVertex(*mesh, {0, sign * hy, 0}, {0, sign, 0}, {0.5f, 0.5f}, color);
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
            AddVertex(*mesh, {radius * std::cos(a), sign * hy, radius * std::sin(a)}, {0, sign, 0},
                      {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, color);
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // The rim starts at centre + 1 and has its first point repeated at the end, so the
            // last triangle needs no wrap: with 16 segments it uses centre + 16 and centre + 17.
            mesh->indices.insert(mesh->indices.end(), {centre, centre + 1 + s, centre + 2 + s});
        }
    }
    return FacingOut(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings, Color color) {
    rings = std::max(2, rings);
    std::vector<Vec2> profile;
    std::vector<Vec2> normals;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the bottom pole to the top one. Two rings give -90, 0 and 90 degrees; a single
        // ring would hold just the poles and no surface.
        const float polar = PI * static_cast<float>(r) / static_cast<float>(rings) - PI * 0.5f;
        normals.emplace_back(std::cos(polar), std::sin(polar));
        profile.push_back(normals.back() * radius);
    }
    return FacingOut(Lathe("Sphere", profile, normals, std::max(3, segments), color));
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, Color color) {
    // Half the straight part between the caps: radius 0.5 and height 2 give 0.5. A height below
    // twice the radius gives 0, and the shape becomes a sphere of that radius, taller than asked.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const int capRings = 4;
    std::vector<Vec2> profile;
    std::vector<Vec2> normals;
    for (int r = 0; r <= capRings; ++r) {
        const float polar = -PI * 0.5f + PI * 0.5f * static_cast<float>(r) / capRings;
        normals.emplace_back(std::cos(polar), std::sin(polar));
        profile.emplace_back(std::cos(polar) * radius, std::sin(polar) * radius - half);
    }
    // The equator appears in both arcs, once at -half and once at +half. The band Lathe makes
    // between those two rings is the straight side.
    for (int r = 0; r <= capRings; ++r) {
        const float polar = PI * 0.5f * static_cast<float>(r) / capRings;
        normals.emplace_back(std::cos(polar), std::sin(polar));
        profile.emplace_back(std::cos(polar) * radius, std::sin(polar) * radius + half);
    }
    return FacingOut(Lathe("Capsule", profile, normals, std::max(3, segments), color));
}

std::shared_ptr<Mesh> MeshBuilder::Plane(Vec2 size, Color color) {
    auto mesh = std::make_shared<Mesh>("Plane");
    const Vec2 h = size * 0.5f;
    // In this order the corners wind for a face looking down; the up normal makes FacingOut turn
    // both triangles.
    AddFace(*mesh, {-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}, VEC3_UP, color);
    return FacingOut(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Quad(Color color) {
    auto mesh = std::make_shared<Mesh>("Quad");
    AddFace(*mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, -VEC3_FORWARD,
            color);
    return FacingOut(mesh);
}

} // namespace crowdrig

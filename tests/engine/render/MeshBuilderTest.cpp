#include "engine/render/MeshBuilder.h"
#include "engine/render/Mesh.h"

#include <functional>

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

// The renderer draws only the side a triangle's corners go clockwise on (left-handed), so every
// built shape must be wound that way seen from outside: a triangle wound the other way is a hole.
TEST(MeshBuilder, EveryShapeIsWoundClockwiseSeenFromOutside) {
    struct Case {
        const char* shape;
        std::shared_ptr<Mesh> mesh;
        // Outside, for a triangle whose centre is at `at`: away from the middle, or the one side.
        std::function<Vec3(const Vec3& at)> outward;
    };
    const auto fromMiddle = [](const Vec3& at) { return at; };
    const Case cases[] = {
        {"box", MeshBuilder::Box({1, 2, 3}), fromMiddle},
        {"bevelled box", MeshBuilder::BevelledBox({1, 2, 3}, 0.2f), fromMiddle},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2, 7), fromMiddle},
        {"sphere", MeshBuilder::Sphere(1, 6, 4), fromMiddle},
        {"capsule", MeshBuilder::Capsule(0.5f, 2, 6), fromMiddle},
        {"plane, facing up", MeshBuilder::Plane({2, 3}), [](const Vec3&) { return VEC3_UP; }},
        {"quad, facing -z", MeshBuilder::Quad(), [](const Vec3&) { return -VEC3_FORWARD; }},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        int wrong = 0;
        int faces = 0;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vec3& a = m.positions[m.indices[i]];
            const Vec3& b = m.positions[m.indices[i + 1]];
            const Vec3& d = m.positions[m.indices[i + 2]];
            const Vec3 face = glm::cross(b - a, d - a);
            if (glm::length(face) < 1e-7f) {
                continue; // a pole's sliver covers nothing
            }
            ++faces;
            wrong += glm::dot(face, c.outward((a + b + d) / 3.0f)) <= 0 ? 1 : 0;
        }
        EXPECT_GT(faces, 0) << c.shape;
        EXPECT_EQ(wrong, 0) << c.shape << ": " << wrong << " of " << faces << " triangles face in";
    }
}

} // namespace
} // namespace crowdrig

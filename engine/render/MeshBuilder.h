#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <memory>

namespace crowdrig {

class Mesh;

/// Procedural low-poly shapes for content, centred on the origin with vertex colour `color`.
/// Faces have their own vertices, so edges stay sharp. Every triangle goes clockwise seen from
/// outside (left-handed), the side the renderer draws.
class MeshBuilder final {
public:
    static std::shared_ptr<Mesh> Box(Vec3 size, Color color = COLOR_WHITE);
    /// A box whose edges are cut at `bevel` (world units) for a softer look.
    static std::shared_ptr<Mesh> BevelledBox(Vec3 size, float bevel, Color color = COLOR_WHITE);
    /// Upright along y.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16,
                                          Color color = COLOR_WHITE);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 10,
                                        Color color = COLOR_WHITE);
    /// Upright along y; `height` includes the two caps.
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 12,
                                         Color color = COLOR_WHITE);
    /// Flat in x and z, facing +y.
    static std::shared_ptr<Mesh> Plane(Vec2 size, Color color = COLOR_WHITE);
    /// A unit quad in x and y facing -z (towards a camera that looks along +z): particles, sprites.
    static std::shared_ptr<Mesh> Quad(Color color = COLOR_WHITE);
};

} // namespace crowdrig

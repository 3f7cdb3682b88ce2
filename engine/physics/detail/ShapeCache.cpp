#include "engine/physics/detail/ShapeCache.h"

#include "engine/physics/detail/WorldShape.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace crowdrig::detail {

ShapeCache::~ShapeCache() {
    for (auto& [key, shape] : _shapes) {
        delete shape;
    }
}

namespace {

/// Sizes are kept to a tenth of a millimetre: a bone measured from a posed skeleton differs from
/// its neighbour's by rounding only, and would otherwise make a shape of its own each time.
constexpr float SIZE_STEP = 1e-4f;

float Quantized(float size) {
    return std::round(size / SIZE_STEP) * SIZE_STEP;
}

} // namespace

btCollisionShape* ShapeCache::Get(const WorldShape& shape) {
    Key key;
    switch (shape.kind) {
    case ShapeKind::Sphere:
        key = {shape.kind, Quantized(shape.radius), 0.0f, 0.0f};
        break;
    case ShapeKind::Capsule:
        key = {shape.kind, Quantized(shape.radius), Quantized(glm::length(shape.p1 - shape.p0)), 0.0f};
        break;
    case ShapeKind::Box:
        key = {shape.kind, Quantized(shape.halfSize.x), Quantized(shape.halfSize.y),
               Quantized(shape.halfSize.z)};
        break;
    }
    const auto found = _shapes.find(key);
    if (found != _shapes.end()) {
        return found->second;
    }
    btCollisionShape* made = nullptr;
    switch (shape.kind) {
    case ShapeKind::Sphere:
        made = new btSphereShape(std::get<1>(key));
        break;
    case ShapeKind::Capsule:
        made = new btCapsuleShape(std::get<1>(key), std::get<2>(key));
        break;
    case ShapeKind::Box:
        made = new btBoxShape(btVector3(std::get<1>(key), std::get<2>(key), std::get<3>(key)));
        break;
    }
    _shapes.emplace(key, made);
    return made;
}

} // namespace crowdrig::detail

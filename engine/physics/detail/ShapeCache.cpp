#include "engine/physics/detail/ShapeCache.h"

#include "engine/physics/detail/WorldShape.h"

#include <btBulletDynamicsCommon.h>

namespace crowdrig::detail {

ShapeCache::~ShapeCache() {
    for (auto& [key, shape] : _shapes) {
        delete shape;
    }
}

btCollisionShape* ShapeCache::Get(const WorldShape& shape) {
    Key key;
    switch (shape.kind) {
    case ShapeKind::Sphere:
        key = {shape.kind, shape.radius, 0.0f, 0.0f};
        break;
    case ShapeKind::Capsule:
        key = {shape.kind, shape.radius, glm::length(shape.p1 - shape.p0), 0.0f};
        break;
    case ShapeKind::Box:
        key = {shape.kind, shape.halfSize.x, shape.halfSize.y, shape.halfSize.z};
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

#include "engine/physics/detail/TransformChain.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace crowdrig::detail {

uint64_t ChainVersion(const Transform& transform) {
    uint64_t version = transform.Version();
    for (const SceneObject* o = transform.Owner().Parent(); o != nullptr; o = o->Parent()) {
        version = std::max(version, o->GetTransform().Version());
    }
    return version;
}

void WorldPose(const Transform& transform, Vec3& position, Quat& rotation, Vec3& scale) {
    position = transform.LocalPosition();
    rotation = transform.LocalRotation();
    scale = transform.LocalScale();
    for (const SceneObject* o = transform.Owner().Parent(); o != nullptr; o = o->Parent()) {
        const Transform& p = o->GetTransform();
        position = p.LocalRotation() * (p.LocalScale() * position) + p.LocalPosition();
        rotation = p.LocalRotation() * rotation;
        scale = p.LocalScale() * scale;
    }
}

void SetWorldPose(Transform& transform, const Vec3& position, const Quat& rotation) {
    const Transform* parent = transform.Parent();
    if (parent == nullptr) {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        return;
    }
    Vec3 parentPosition, parentScale;
    Quat parentRotation;
    WorldPose(*parent, parentPosition, parentRotation, parentScale);
    if (glm::any(glm::lessThan(glm::abs(parentScale), Vec3(1e-12f)))) {
        transform.SetPositionAndRotation(position, rotation);
        return;
    }
    const Quat inverse = glm::inverse(parentRotation);
    transform.SetLocalPosition((inverse * (position - parentPosition)) / parentScale);
    transform.SetLocalRotation(inverse * rotation);
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const SceneObject* o = transform.Owner().Parent(); o != nullptr; o = o->Parent()) {
        ++depth;
    }
    return depth;
}

} // namespace crowdrig::detail

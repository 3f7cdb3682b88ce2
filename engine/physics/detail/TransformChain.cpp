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

namespace {

/// The pose composed upward, one parent at a time.
void ComposedPose(const Transform& transform, Vec3& position, Quat& rotation, Vec3& scale) {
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

} // namespace

void WorldPose(const Transform& transform, Vec3& position, Quat& rotation, Vec3& scale) {
    if (transform.Parent() == nullptr) {
        position = transform.LocalPosition();
        rotation = transform.LocalRotation();
        scale = transform.LocalScale();
        return;
    }
    // The world matrix is kept by the transform (the renderer and the skins read it too), so a
    // deep bone costs one split of it instead of a walk up its chain.
    const Mat4& m = transform.LocalToWorldMatrix();
    const Vec3 x(m[0]);
    const Vec3 y(m[1]);
    const Vec3 z(m[2]);
    scale = Vec3(glm::length(x), glm::length(y), glm::length(z));
    constexpr float TINY = 1e-6f;
    if (scale.x < TINY || scale.y < TINY || scale.z < TINY) {
        ComposedPose(transform, position, rotation, scale); // flattened: no rotation to read
        return;
    }
    if (glm::dot(glm::cross(x, y), z) < 0) {
        // Mirrored: the mirror goes into the scale, so that the rest is a rotation.
        scale.x = -scale.x;
    }
    position = Vec3(m[3]);
    rotation = glm::normalize(glm::quat_cast(Mat3(x / scale.x, y / scale.y, z / scale.z)));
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

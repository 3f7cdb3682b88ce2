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

/// The pose split from a child's world matrix; false when the matrix is squashed flat, so that it
/// had to be composed up the chain instead.
bool SplitWorld(const Transform& transform, const Mat4& m, Vec3& position, Quat& rotation, Vec3& scale) {
    const Vec3 x(m[0]);
    const Vec3 y(m[1]);
    const Vec3 z(m[2]);
    scale = Vec3(glm::length(x), glm::length(y), glm::length(z));
    constexpr float TINY = 1e-6f;
    if (scale.x < TINY || scale.y < TINY || scale.z < TINY) {
        ComposedPose(transform, position, rotation, scale); // flattened: no rotation to read
        return false;
    }
    if (glm::dot(glm::cross(x, y), z) < 0) {
        // Mirrored: the mirror goes into the scale, so that the rest is a rotation.
        scale.x = -scale.x;
    }
    position = Vec3(m[3]);
    rotation = glm::normalize(glm::quat_cast(Mat3(x / scale.x, y / scale.y, z / scale.z)));
    return true;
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
    SplitWorld(transform, transform.LocalToWorldMatrix(), position, rotation, scale);
}

bool TurnedWorldPose(const Transform& transform, PoseBasis& basis, Vec3& position, Quat& rotation,
                     Vec3& scale) {
    if (transform.Parent() == nullptr) {
        position = transform.LocalPosition();
        if (transform.LocalRotation() == basis.rootRotation && transform.LocalScale() == basis.rootScale) {
            return false;
        }
        rotation = transform.LocalRotation();
        scale = transform.LocalScale();
        basis = PoseBasis{};
        basis.rootRotation = rotation;
        basis.rootScale = scale;
        return true;
    }
    const Mat4& m = transform.LocalToWorldMatrix();
    if (Vec3(m[0]) == basis.world[0] && Vec3(m[1]) == basis.world[1] && Vec3(m[2]) == basis.world[2]) {
        position = Vec3(m[3]);
        return false;
    }
    basis = PoseBasis{};
    if (SplitWorld(transform, m, position, rotation, scale)) {
        basis.world = Mat3(m);
    } // a flattened pose came from the chain's own fields, which the matrix does not show
    return true;
}

void SetWorldPose(Transform& transform, const Vec3& position, const Quat& rotation) {
    ParentPose kept;
    SetWorldPose(transform, position, rotation, kept);
}

void SetWorldPose(Transform& transform, const Vec3& position, const Quat& rotation, ParentPose& kept) {
    const Transform* parent = transform.Parent();
    if (parent == nullptr) {
        transform.SetLocalPositionAndRotation(position, rotation);
        kept.parent = nullptr; // it may be the kept parent's root
        return;
    }
    if (kept.parent != parent) {
        WorldPose(*parent, kept.position, kept.rotation, kept.scale);
        kept.parent = parent;
    }
    if (glm::any(glm::lessThan(glm::abs(kept.scale), Vec3(1e-12f)))) {
        transform.SetPositionAndRotation(position, rotation);
        return;
    }
    const Quat inverse = glm::inverse(kept.rotation);
    transform.SetLocalPositionAndRotation((inverse * (position - kept.position)) / kept.scale,
                                          inverse * rotation);
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const SceneObject* o = transform.Owner().Parent(); o != nullptr; o = o->Parent()) {
        ++depth;
    }
    return depth;
}

} // namespace crowdrig::detail

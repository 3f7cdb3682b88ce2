/*
 * Turns, moves and edits transforms, and picks among a node's direct children. Both look helpers
 * go through LookFrom and leave the rotation alone when it finds no direction. The component
 * setters read a whole vector, replace one element and write it back. Nothing is kept between
 * calls.
 */
#include "game/core/TransformExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace crowdrig {
namespace {

/// The look rotation from the node toward `target`, or none when the target is on the node.
bool LookFrom(const Transform& transform, const Vec3& target, Quat& look) {
    const Vec3 direction = target - transform.Position();
    // The dot product is the squared length, so the limit is a distance of 1e-6 units. Below it
    // `look` stays unwritten; callers may read it only after a true result.
    if (glm::dot(direction, direction) < 1e-12f) {
        return false;
    }
    look = LookRotation(direction, VEC3_UP);
    return true;
}

} // namespace

void TransformExtensions::LookYToTarget(Transform& transform, const Vec3& target) {
    Quat look;
    if (LookFrom(transform, target, look)) {
        const Quat current = transform.Rotation();
        // Quat takes w first, then x, y and z. For an upright node and a target at its own height,
        // x and z are 0 on both sides, so the result is the look rotation itself.
        transform.SetRotation(Quat(look.w, current.x, look.y, current.z));
    }
}

void TransformExtensions::LookZToTarget(Transform& transform, const Vec3& target) {
    Quat look;
    if (LookFrom(transform, target, look)) {
        const Quat current = transform.Rotation();
        transform.SetRotation(Quat(look.w, current.x, current.y, look.z));
    }
}

void TransformExtensions::MoveXToTarget(Transform& transform, const Vec3& target, float moveSpeed) {
    const Vec3 position = transform.Position();
    const float step = moveSpeed * transform.Owner().GetWorld().GetTime().deltaTime;
    // The goal repeats the node's own y and z, so only x changes. At speed 3 and a frame of 0.02 s
    // the step is 0.06.
    transform.SetPosition(MoveTowards(position, Vec3(target.x, position.y, position.z), step));
}

void TransformExtensions::SetScale(Transform& transform, ParamType paramType, float value) {
    Vec3 scale = transform.LocalScale();
    // ParamType's values 0, 1 and 2 double as the vector's indices.
    scale[static_cast<int>(paramType)] = value;
    transform.SetLocalScale(scale);
}

void TransformExtensions::SetRotation(Transform& transform, ParamType paramType, float value) {
    Vec3 euler = transform.EulerAngles();
    euler[static_cast<int>(paramType)] = value;
    transform.SetEulerAngles(euler);
}

void TransformExtensions::SetLocalRotation(Transform& transform, ParamType paramType, float value) {
    Vec3 euler = transform.LocalEulerAngles();
    euler[static_cast<int>(paramType)] = value;
    transform.SetLocalEulerAngles(euler);
}

std::vector<Transform*> TransformExtensions::GetActiveChilds(const Transform& transform) {
    std::vector<Transform*> active;
    for (SceneObject* child : transform.Owner().Children()) {
        if (child->IsActiveSelf()) {
            active.push_back(&child->GetTransform());
        }
    }
    return active;
}

Transform* TransformExtensions::GetActiveChild(const Transform& transform, size_t index) {
    // Builds the full list for one element; to visit several, call GetActiveChilds once instead.
    const std::vector<Transform*> active = GetActiveChilds(transform);
    return index < active.size() ? active[index] : nullptr;
}

size_t TransformExtensions::GetActiveChildCount(const Transform& transform) {
    size_t count = 0;
    for (const SceneObject* child : transform.Owner().Children()) {
        count += child->IsActiveSelf() ? 1 : 0;
    }
    return count;
}

Transform* TransformExtensions::GetFirstActiveChild(const Transform& transform) {
    // Gives the same answer as GetActiveChild with index 0, but stops at the first hit and builds
    // no list.
    for (SceneObject* child : transform.Owner().Children()) {
        if (child->IsActiveSelf()) {
            return &child->GetTransform();
        }
    }
    return nullptr;
}

Transform* TransformExtensions::GetRandomChild(const Transform& transform) {
    SceneObject& owner = transform.Owner();
    if (owner.ChildCount() == 0) {
        return nullptr;
    }
    // The upper bound is exclusive: with 3 children the index is 0, 1 or 2. Inactive children can
    // be picked too.
    const int index = owner.GetWorld().GetRandom().Range(0, static_cast<int>(owner.ChildCount()));
    return &owner.Child(static_cast<size_t>(index)).GetTransform();
}

} // namespace crowdrig

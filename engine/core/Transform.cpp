#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace crowdrig {

Transform* Transform::Parent() const {
    SceneObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vec3& p) {
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(const Quat& q) {
    const Transform* parent = Parent();
    _localRotation = glm::normalize(parent != nullptr ? glm::inverse(parent->Rotation()) * q : q);
    Touch();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Mat4 Transform::LocalToWorldMatrix() const {
    uint64_t chainVersion = 0;
    return WorldMatrix(chainVersion);
}

const Mat4& Transform::WorldMatrix(uint64_t& chainVersion) const {
    // Stamps only grow and every change takes a new one, so the newest stamp on the chain moves
    // exactly when something on it changed (a new parent stamps the child too).
    const Transform* parent = Parent();
    const Mat4* parentWorld = nullptr;
    chainVersion = _version;
    if (parent != nullptr) {
        uint64_t parentVersion = 0;
        parentWorld = &parent->WorldMatrix(parentVersion);
        chainVersion = std::max(chainVersion, parentVersion);
    }
    if (_worldVersion != chainVersion) {
        // The same product as without the cache, so results stay bit for bit the same.
        _world = parentWorld != nullptr ? *parentWorld * LocalMatrix() : LocalMatrix();
        _worldVersion = chainVersion;
    }
    return _world;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1));
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    SetRotation(LookRotation(target - Position(), up));
}

} // namespace crowdrig

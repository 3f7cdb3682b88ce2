#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/math/AffineProduct.h"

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
    TouchPosition();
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

const Mat4& Transform::LocalMatrix() const {
    if (_localStale) {
        // Translation times rotation times scale, written out: the same values as the three
        // matrix products, without their multiplications by zero and one.
        _local = glm::mat4_cast(_localRotation);
        _local[0] *= _localScale.x;
        _local[1] *= _localScale.y;
        _local[2] *= _localScale.z;
        _local[3] = Vec4(_localPosition, 1);
        _localStale = false;
        _localIdentity =
            _localPosition == Vec3(0) && _localRotation == QUAT_IDENTITY && _localScale == Vec3(1);
    }
    return _local;
}

void Transform::MarkWorldStale() {
    _worldStale = true;
    for (SceneObject* child : _owner->Children()) {
        Transform& t = child->GetTransform();
        if (!t._worldStale) {
            t.MarkWorldStale();
        }
    }
}

void Transform::MarkTurnStale() {
    _worldStale = true;
    _turnStale = true;
    for (SceneObject* child : _owner->Children()) {
        Transform& t = child->GetTransform();
        if (!t._turnStale) {
            t.MarkTurnStale();
        }
    }
}

void Transform::RefreshWorld() const {
    const Transform* parent = Parent();
    if (!_turnStale) {
        // Only positions moved, here or above (a running member): the first three columns are
        // what they were, and the translation is the one the full product gives.
        const Vec3& p = _localPosition;
        if (parent == nullptr) {
            _world[3] = Vec4(p, 1);
        } else if (_localIdentity && !_localStale) {
            _world[3] = parent->LocalToWorldMatrix()[3]; // still at its parent's place
        } else {
            const Mat4& a = parent->LocalToWorldMatrix();
            _world[3] = a[0] * p.x + a[1] * p.y + a[2] * p.z + a[3];
        }
        _worldStale = false;
        return;
    }
    const Mat4& local = LocalMatrix();
    if (parent == nullptr) {
        _world = local;
    } else if (_localIdentity) {
        // A holder object that sits where its parent does (a member's models and mesh): the
        // product would give the parent's values again.
        _world = parent->LocalToWorldMatrix();
    } else {
        _world = AffineProduct(parent->LocalToWorldMatrix(), local);
    }
    _worldStale = false;
    _turnStale = false;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1));
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    SetRotation(LookRotation(target - Position(), up));
}

} // namespace crowdrig

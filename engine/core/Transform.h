#pragma once
#include "engine/math/Math.h"

#include <cstdint>

namespace crowdrig {

class SceneObject;

/// Placement of a scene object: local position, rotation and scale, with world values derived
/// through the parents. The hierarchy itself lives on SceneObject.
class Transform final {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    SceneObject& Owner() const { return *_owner; }
    /// The parent's transform, or null for a root object.
    Transform* Parent() const;

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& p) {
        _localPosition = p;
        TouchPosition();
    }
    void SetLocalRotation(const Quat& q) {
        _localRotation = glm::normalize(q);
        Touch();
    }
    /// Both at once, one change stamp: a skeleton sets every bone so each pose.
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
        _localPosition = p;
        _localRotation = glm::normalize(q);
        Touch();
    }
    void SetLocalScale(const Vec3& s) {
        _localScale = s;
        Touch();
    }

    /// Stamp of the last change to this transform or its parent link, drawn from one counter
    /// that only grows, so caches of world placements (the collision world's) can tell what moved.
    uint64_t Version() const { return _version; }
    /// The latest stamp handed out to any transform.
    static uint64_t LatestVersion() { return _latestVersion; }

    Vec3 Position() const;
    Quat Rotation() const;
    /// World scale as far as a scale can express it (exact without rotated, non-uniform parents).
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    /// Euler angles in degrees, each read back in [0, 360).
    Vec3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
    Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

    Vec3 Forward() const { return Rotation() * VEC3_FORWARD; }
    Vec3 Right() const { return Rotation() * VEC3_RIGHT; }
    Vec3 Up() const { return Rotation() * VEC3_UP; }

    /// Kept from the last ask until a local value changes (a bone chain asks every pose).
    const Mat4& LocalMatrix() const;
    /// Kept from the last ask until this transform or one above it changes: a change marks the
    /// kept matrices below it stale, so asking about an object that did not move costs a flag.
    const Mat4& LocalToWorldMatrix() const {
        if (_worldStale) {
            RefreshWorld();
        }
        return _world;
    }
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

    Vec3 TransformPoint(const Vec3& local) const { return Vec3(LocalToWorldMatrix() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    /// Turns +z toward `target` with +y as close to `up` as it can be.
    void LookAt(const Vec3& target, const Vec3& up = VEC3_UP);
    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }

private:
    friend class SceneObject;
    /// A change that may turn or scale the world placement (or give it a new parent).
    void Touch() {
        _version = ++_latestVersion;
        _localStale = true;
        if (!_turnStale) {
            MarkTurnStale();
        }
    }
    /// A change of the local position alone: the world matrices here and below keep their turn
    /// and scale, and only their translations are worked out again.
    void TouchPosition() {
        _version = ++_latestVersion;
        _localStale = true;
        if (!_worldStale) {
            MarkWorldStale();
        }
    }
    /// Marks this world matrix and those below it stale. A stale matrix has only stale ones below
    /// it, so the walk stops at the first it finds already stale.
    void MarkWorldStale();
    /// The same for their turn and scale as well, which are stale only where the rest is.
    void MarkTurnStale();
    void RefreshWorld() const;

    static inline uint64_t _latestVersion = 0;
    SceneObject* _owner;
    Vec3 _localPosition{0};
    Quat _localRotation = QUAT_IDENTITY;
    Vec3 _localScale{1};
    uint64_t _version = 0;
    mutable Mat4 _local{1};
    mutable Mat4 _world{1};
    mutable bool _localStale = true;
    mutable bool _worldStale = true;
    mutable bool _turnStale = true;      // the world matrix's first three columns, which a move keeps
    mutable bool _localIdentity = false; // of the kept local matrix: the world one is the parent's
};

} // namespace crowdrig

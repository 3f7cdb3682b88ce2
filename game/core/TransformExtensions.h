#pragma once
#include "engine/core/Transform.h"

#include <cstddef>
#include <vector>

namespace crowdrig {

/// Small conveniences on scene-graph nodes used across the game.
class TransformExtensions final {
public:
    enum class ParamType { X = 0, Y = 1, Z = 2 };

    /// Turns toward `target` about y only: takes y and w of the look rotation, keeps x and z.
    static void LookYToTarget(Transform& transform, const Vec3& target);
    /// Like LookYToTarget, but takes z and w of the look rotation and keeps x and y.
    static void LookZToTarget(Transform& transform, const Vec3& target);
    /// Moves toward (target.x, own y, own z) by at most moveSpeed times this frame's step.
    static void MoveXToTarget(Transform& transform, const Vec3& target, float moveSpeed);

    /// Sets one component of the local scale.
    static void SetScale(Transform& transform, ParamType paramType, float value);
    /// Sets one Euler angle (degrees) of the world rotation, keeping the other two.
    static void SetRotation(Transform& transform, ParamType paramType, float value);
    /// Sets one Euler angle (degrees) of the local rotation, keeping the other two.
    static void SetLocalRotation(Transform& transform, ParamType paramType, float value);

    /// Direct children whose own active flag is set, in child order.
    static std::vector<Transform*> GetActiveChilds(const Transform& transform);
    /// Element `index` of GetActiveChilds, or null past its end.
    static Transform* GetActiveChild(const Transform& transform, size_t index);
    static size_t GetActiveChildCount(const Transform& transform);
    static Transform* GetFirstActiveChild(const Transform& transform);
    /// A direct child picked uniformly with the world's seeded random source; null without children.
    static Transform* GetRandomChild(const Transform& transform);
};

} // namespace crowdrig

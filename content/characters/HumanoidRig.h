#pragma once
#include "content/characters/HumanoidBones.h"
#include "content/characters/HumanoidProportions.h"
#include "engine/math/Math.h"

#include <array>

namespace crowdrig {

class SceneObject;
class Skeleton;
class World;

/// Where the humanoid's joints sit for given proportions, and the bone objects built from them.
/// The bind pose stands upright with the arms hanging, every bone unrotated.
class HumanoidRig final {
public:
    explicit HumanoidRig(const HumanoidProportions& proportions);

    /// Local position of each bone relative to its parent.
    const std::array<Vec3, HUMANOID_BONE_COUNT>& LocalPositions() const { return _local; }
    /// Position of each joint in the model's space (feet on y = 0, facing +z).
    const std::array<Vec3, HUMANOID_BONE_COUNT>& ModelPositions() const { return _model; }
    Vec3 ModelPosition(HumanoidBone bone) const { return _model[static_cast<int>(bone)]; }

    /// Creates the bones under `model` and a Skeleton on it with the bind pose captured.
    Skeleton& Build(World& world, SceneObject& model) const;

private:
    std::array<Vec3, HUMANOID_BONE_COUNT> _local{};
    std::array<Vec3, HUMANOID_BONE_COUNT> _model{};
};

} // namespace crowdrig

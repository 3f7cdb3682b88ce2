#pragma once

namespace crowdrig {

class SceneObject;
class Skeleton;
struct HumanoidProportions;

/// Puts a switched-off, kinematic body with a collider on every bone of a humanoid model and ties
/// each to its parent bone, so that a RagdollActivator can let the model fall as a corpse.
class EnemyRagdoll final {
public:
    static void AddBodies(Skeleton& skeleton, const HumanoidProportions& proportions);
};

} // namespace crowdrig

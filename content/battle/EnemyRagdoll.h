#pragma once

namespace crowdrig {

class Skeleton;

/// Puts the ragdoll's bodies, colliders and joints on a humanoid enemy's bones, switched off and
/// kinematic, so that a RagdollActivator can let the model fall as a corpse.
class EnemyRagdoll final {
public:
    /// Bone volume radius as a share of the bone's length.
    static constexpr float RADIUS_RATIO = 0.3f;

    static void AddBodies(Skeleton& skeleton, float totalMass);
};

} // namespace crowdrig

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

class AnimationController;
class RigidBody;
class Skeleton;

/// The volume put on one ragdoll bone.
enum class RagdollShape : uint8_t { Capsule = 0, Sphere = 1, Box = 2 };
/// How a ragdoll bone hangs on its parent bone's body.
enum class RagdollJointKind : uint8_t { Point = 0, Hinge = 1 };

/// One bone of a ragdoll. The volume spans the bone's segment: from the bone toward its child
/// bone (`toward`, or the child most in line with the bone; a bone without children continues
/// its own direction for as long as it hangs from its parent), unless `length` says otherwise.
struct RagdollBone {
    std::string bone;   // the bone object's name in the skeleton
    std::string toward; // empty: picked as above
    RagdollShape shape = RagdollShape::Capsule;
    float radius = 0.1f; // capsule and sphere radius; half the box's cross size
    float length = 0;    // 0: the segment's length
    float massShare = 1; // share of the ragdoll's total mass
    RagdollJointKind joint = RagdollJointKind::Point;
    Vec3 hingeAxis{1, 0, 0}; // in the bone's frame
    bool useLimits = false;
    float minAngle = 0; // degrees
    float maxAngle = 0;
};

/// Rigid bodies, colliders and joints on the bones of a skeleton. The bodies are kinematic and
/// follow the animation until the ragdoll is activated; then they fall under the dynamics, the
/// bones follow them (every bone carrying a body is written back by the physics step) and the
/// animation controller is disabled so it no longer poses them.
class Ragdoll final : public Component {
public:
    /// Puts a kinematic body, a collider and (below the first bone) a joint to the nearest
    /// parent bone's body on each listed bone, parents listed first. Colliders go on `layer`
    /// (-1: the bone's own). An unknown bone name logs one error line and is skipped. Finds the
    /// animation controller on the skeleton's object. Builds once; a second call logs an error.
    void Build(Skeleton& skeleton, std::span<const RagdollBone> bones, float totalMass = 60.0f,
               int layer = -1);

    /// A capsule on every bone of the skeleton, sized by its segment (radius `radiusRatio` of
    /// the length), point joints everywhere: a start for content that tunes a few bones.
    static std::vector<RagdollBone> DefaultBones(const Skeleton& skeleton, float radiusRatio = 0.2f);

    bool IsActive() const { return _active; }
    /// The bodies fall freely; the animation controller is disabled.
    void Activate();
    /// As Activate, and every body receives `push` at once in the given mode (VelocityChange:
    /// the same speed for every bone whatever its mass; Impulse: shared by mass).
    void Activate(const Vec3& push, ForceMode mode = ForceMode::Impulse);
    /// The bodies follow the animation again; the animation controller is enabled.
    void Deactivate();
    /// The bodies hold still where they are; the controller is left as it is.
    void Freeze();

    /// The bodies in build order; a removed bone leaves a null handle.
    const std::vector<Handle<RigidBody>>& Bodies() const { return _bodies; }
    /// The body on the bone of that name, or null.
    RigidBody* BodyOf(std::string_view bone) const;
    AnimationController* Animator() const;

    void OnRemove() override;

private:
    void SetKinematic(bool kinematic);

    std::vector<Handle<RigidBody>> _bodies;
    Handle<AnimationController> _animator;
    bool _active = false;
    int _reservedJoints = 0; // what this ragdoll asked the physics to keep ready
};

} // namespace crowdrig

#pragma once
#include "content/characters/HumanoidBones.h"
#include "content/characters/HumanoidProportions.h"
#include "engine/anim/Ragdoll.h"

#include <string>
#include <vector>

namespace crowdrig::test {

/// Ragdoll volumes that fill the procedural humanoid: a pelvis and chest a little thinner than
/// the body (the hanging arms must not start inside them), a round head, thin limbs, knees and
/// elbows as hinges that bend one way.
inline std::vector<RagdollBone> HumanoidRagdollBones(const HumanoidProportions& p) {
    auto bone = [](HumanoidBone b, RagdollShape shape, float radius, float mass) {
        RagdollBone r;
        r.bone = std::string(BoneName(b));
        r.shape = shape;
        r.radius = radius;
        r.massShare = mass;
        return r;
    };
    auto hinge = [](RagdollBone r, float minAngle, float maxAngle) {
        r.joint = RagdollJointKind::Hinge;
        r.hingeAxis = {1, 0, 0};
        r.useLimits = true;
        r.minAngle = minAngle;
        r.maxAngle = maxAngle;
        return r;
    };
    RagdollBone head = bone(HumanoidBone::Head, RagdollShape::Sphere, p.headRadius, 3);
    head.length = p.headRadius * 2;
    return {
        bone(HumanoidBone::Hips, RagdollShape::Capsule, p.bodyRadius * 0.85f, 5),
        bone(HumanoidBone::Spine, RagdollShape::Capsule, p.bodyRadius * 0.85f, 5),
        head,
        bone(HumanoidBone::UpperArmL, RagdollShape::Capsule, p.armRadius, 1),
        hinge(bone(HumanoidBone::ForeArmL, RagdollShape::Capsule, p.armRadius, 1), -140, 0),
        bone(HumanoidBone::UpperArmR, RagdollShape::Capsule, p.armRadius, 1),
        hinge(bone(HumanoidBone::ForeArmR, RagdollShape::Capsule, p.armRadius, 1), -140, 0),
        bone(HumanoidBone::ThighL, RagdollShape::Capsule, p.legRadius, 2),
        hinge(bone(HumanoidBone::ShinL, RagdollShape::Capsule, p.legRadius, 1.5f), 0, 140),
        bone(HumanoidBone::ThighR, RagdollShape::Capsule, p.legRadius, 2),
        hinge(bone(HumanoidBone::ShinR, RagdollShape::Capsule, p.legRadius, 1.5f), 0, 140),
    };
}

} // namespace crowdrig::test

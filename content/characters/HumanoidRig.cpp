/*
 * Turns proportions into joint positions and then into bone objects. The constructor computes
 * everything without a world, so mesh building can read the joints alone, while Build creates the
 * objects from the same numbers.
 */
#include "content/characters/HumanoidRig.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/World.h"

#include <string>

namespace crowdrig {

HumanoidRig::HumanoidRig(const HumanoidProportions& p) {
    const float shoulderY = p.bodyHeight * 0.5f - p.armRadius;
    const float shoulderX = p.bodyRadius + p.armRadius * 0.7f;
    const float hipX = p.bodyRadius * 0.5f;
    auto set = [&](HumanoidBone b, Vec3 v) { _local[static_cast<int>(b)] = v; };
    set(HumanoidBone::Hips, {0, p.legLength, 0});
    set(HumanoidBone::Spine, {0, p.bodyHeight * 0.4f, 0});
    set(HumanoidBone::Head, {0, p.bodyHeight * 0.6f + p.headRadius * 0.8f, 0});
    set(HumanoidBone::UpperArmL, {-shoulderX, shoulderY, 0});
    set(HumanoidBone::ForeArmL, {0, -p.armLength * 0.5f, 0});
    set(HumanoidBone::UpperArmR, {shoulderX, shoulderY, 0});
    set(HumanoidBone::ForeArmR, {0, -p.armLength * 0.5f, 0});
    set(HumanoidBone::ThighL, {-hipX, 0, 0});
    set(HumanoidBone::ShinL, {0, -p.legLength * 0.5f, 0});
    set(HumanoidBone::ThighR, {hipX, 0, 0});
    set(HumanoidBone::ShinR, {0, -p.legLength * 0.5f, 0});
    // A parent must have a lower index than its children, or its sum would still be zero here.
    // Plain addition is enough because no bone is rotated.
    for (int i = 0; i < HUMANOID_BONE_COUNT; ++i) {
        const int parent = HUMANOID_BONE_PARENTS[i];
        _model[i] = (parent < 0 ? Vec3(0) : _model[parent]) + _local[i];
    }
}

Skeleton& HumanoidRig::Build(World& world, SceneObject& model) const {
    Skeleton& skeleton = model.AddComponent<Skeleton>();
    std::array<SceneObject*, HUMANOID_BONE_COUNT> bones{};
    for (int i = 0; i < HUMANOID_BONE_COUNT; ++i) {
        const int parent = HUMANOID_BONE_PARENTS[i];
        SceneObject& bone =
            world.CreateObject(std::string(HUMANOID_BONE_NAMES[i]), parent < 0 ? &model : bones[parent]);
        bone.GetTransform().SetLocalPosition(_local[i]);
        bones[i] = &bone;
        // Bones are added in HumanoidBone order, so a bone's enum value is also its skeleton
        // index, as skin bindings and BoneObject lookups expect.
        skeleton.AddBone(bone, parent);
    }
    // Has to follow the loop, once every bone is in place.
    skeleton.CaptureBindPose();
    return skeleton;
}

} // namespace crowdrig

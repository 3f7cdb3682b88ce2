#include "content/battle/EnemyRagdoll.h"

#include "content/characters/HumanoidBones.h"
#include "content/characters/HumanoidProportions.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/LayerNo.h"

#include <algorithm>

namespace crowdrig {

namespace {

float BoneRadius(HumanoidBone bone, const HumanoidProportions& p) {
    switch (bone) {
    case HumanoidBone::Hips:
    case HumanoidBone::Spine:
        return p.bodyRadius;
    case HumanoidBone::Head:
        return p.headRadius;
    case HumanoidBone::ThighL:
    case HumanoidBone::ShinL:
    case HumanoidBone::ThighR:
    case HumanoidBone::ShinR:
        return p.legRadius * 1.3f;
    default:
        return p.armRadius * 1.3f;
    }
}

} // namespace

void EnemyRagdoll::AddBodies(Skeleton& skeleton, const HumanoidProportions& proportions) {
    const int count = std::min(static_cast<int>(skeleton.BoneCount()), HUMANOID_BONE_COUNT);
    for (int i = 0; i < count; ++i) {
        SceneObject* bone = skeleton.BoneObject(i);
        if (bone == nullptr) {
            continue;
        }
        bone->SetLayer(LayerNo::RAGDOLL);
        auto& body = bone->AddComponent<RigidBody>();
        body.SetKinematic(true);
        body.SetMass(i == 0 ? 3.0f : 1.0f);
        auto& collider = bone->AddComponent<SphereCollider>();
        collider.SetRadius(BoneRadius(static_cast<HumanoidBone>(i), proportions));
        // The sphere sits half-way along the bone, toward its first child.
        for (int child = i + 1; child < count; ++child) {
            if (HUMANOID_BONE_PARENTS[child] == i) {
                if (SceneObject* childBone = skeleton.BoneObject(child)) {
                    collider.SetCenter(childBone->GetTransform().LocalPosition() * 0.5f);
                }
                break;
            }
        }
        collider.SetEnabled(false);
        if (const int parent = HUMANOID_BONE_PARENTS[i]; parent >= 0) {
            if (SceneObject* parentBone = skeleton.BoneObject(parent)) {
                auto& joint = bone->AddComponent<PointJoint>();
                joint.SetConnectedBody(parentBone->GetComponent<RigidBody>());
            }
        }
        body.SetEnabled(false);
    }
}

} // namespace crowdrig

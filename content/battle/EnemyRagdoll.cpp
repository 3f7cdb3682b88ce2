#include "content/battle/EnemyRagdoll.h"

#include "content/characters/HumanoidBones.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/LayerNo.h"

#include <algorithm>
#include <vector>

namespace crowdrig {

namespace {

/// Two bones carried by one body: the upper bone's capsule reaches on over the lower bone too.
struct Limb {
    HumanoidBone upper;
    HumanoidBone lower;
};
constexpr Limb LIMBS[] = {{HumanoidBone::Spine, HumanoidBone::Head},
                          {HumanoidBone::UpperArmL, HumanoidBone::ForeArmL},
                          {HumanoidBone::UpperArmR, HumanoidBone::ForeArmR},
                          {HumanoidBone::ThighL, HumanoidBone::ShinL},
                          {HumanoidBone::ThighR, HumanoidBone::ShinR}};

RagdollBone* Find(std::vector<RagdollBone>& bones, HumanoidBone bone) {
    const auto found = std::find_if(bones.begin(), bones.end(),
                                    [&](const RagdollBone& b) { return b.bone == BoneName(bone); });
    return found != bones.end() ? &*found : nullptr;
}

/// Six bodies instead of one per bone: hips, the spine carrying the head, and one capsule down
/// each limb. A corpse still folds at the waist and falls the same way from a distance, for
/// half the solver's work. (Hips and spine as one body cost less again, but such a corpse
/// stands stiff on its legs for half a second before it topples.)
std::vector<RagdollBone> CorpseBones(const Skeleton& skeleton) {
    std::vector<RagdollBone> bones = Ragdoll::DefaultBones(skeleton, EnemyRagdoll::RADIUS_RATIO);
    for (const Limb& limb : LIMBS) {
        RagdollBone* upper = Find(bones, limb.upper);
        const RagdollBone* lower = Find(bones, limb.lower);
        if (upper != nullptr && lower != nullptr) {
            // Default bones carry their segment length as their mass share.
            upper->length = upper->massShare + lower->massShare;
            upper->massShare = upper->length;
        }
    }
    std::erase_if(bones, [](const RagdollBone& b) {
        return std::any_of(std::begin(LIMBS), std::end(LIMBS),
                           [&](const Limb& limb) { return b.bone == BoneName(limb.lower); });
    });
    return bones;
}

} // namespace

void EnemyRagdoll::AddBodies(Skeleton& skeleton, float totalMass) {
    auto& ragdoll = skeleton.Owner().AddComponent<Ragdoll>();
    ragdoll.Build(skeleton, CorpseBones(skeleton), totalMass, LayerNo::RAGDOLL);
    // A living enemy's bones stay out of the physics world; the RagdollActivator lets them in
    // when the enemy dies.
    std::vector<Collider*> colliders;
    for (const Handle<RigidBody>& handle : ragdoll.Bodies()) {
        RigidBody* body = handle.Get();
        if (body == nullptr) {
            continue;
        }
        colliders.clear();
        body->Owner().GetComponents(colliders);
        for (Collider* collider : colliders) {
            collider->SetEnabled(false);
        }
        body->SetEnabled(false);
    }
}

} // namespace crowdrig

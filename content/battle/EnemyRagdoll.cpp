#include "content/battle/EnemyRagdoll.h"

#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/LayerNo.h"

#include <vector>

namespace crowdrig {

void EnemyRagdoll::AddBodies(Skeleton& skeleton, float totalMass) {
    auto& ragdoll = skeleton.Owner().AddComponent<Ragdoll>();
    ragdoll.Build(skeleton, Ragdoll::DefaultBones(skeleton, RADIUS_RATIO), totalMass, LayerNo::RAGDOLL);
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

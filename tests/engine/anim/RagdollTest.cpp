/*
 * Takes a humanoid's ragdoll through its states: kinematic bodies carried by the animation, loose
 * bodies after Activate, a held pose after Freeze and animation again after Deactivate. Three
 * tests share one running scene, and the last builds a bare model to check how bodies are joined.
 * Checks made right after a call cover what it switches at once, while those after TickSeconds
 * cover what animation and physics then make of it.
 */
#include "RagdollTestRig.h"

#include "content/characters/HumanoidFactory.h"
#include "content/characters/HumanoidGraphs.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/world/WorldBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace crowdrig {
namespace {

/// A running enemy humanoid with a ragdoll, standing on a wide floor whose top is y = 0.
struct RagdollScene {
    // The model must exist before its components can be fetched, and the ragdoll is built last
    // from its skeleton. Both fetched components are used at once, so the factory has to supply a
    // controller and a skeleton.
    RagdollScene() {
        WorldBuilder(world).Physics();
        SceneObject& floor = world.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});

        const auto proportions = HumanoidProportions::Enemy();
        model =
            &HumanoidFactory::Build(world, {"Enemy", proportions, {}, HumanoidGraphs::Enemy(proportions)});
        animator = model->GetComponent<AnimationController>();
        animator->SetBool("Idle", false);
        animator->SetBool("Running", true);
        skeleton = model->GetComponent<Skeleton>();
        ragdoll = &model->AddComponent<Ragdoll>();
        ragdoll->Build(*skeleton, test::HumanoidRagdollBones(proportions), 40);
    }

    // The enum value is used directly as the skeleton's bone index, so the skeleton must hold its
    // bones in HumanoidBone order. The result is a world position, comparable with the floor at y
    // = 0.
    Vec3 BonePosition(HumanoidBone bone) const {
        return skeleton->BoneObject(static_cast<int>(bone))->GetTransform().Position();
    }
    // True when every body is in the asked state, so passing false means that all are loose, not
    // merely that one is. A handle that no longer resolves or a ragdoll without bodies gives false
    // either way, which keeps an empty ragdoll from passing.
    bool AllKinematic(bool kinematic) const {
        for (const Handle<RigidBody>& body : ragdoll->Bodies()) {
            if (body.Get() == nullptr || body->IsKinematic() != kinematic) {
                return false;
            }
        }
        return !ragdoll->Bodies().empty();
    }

    World world;
    SceneObject* model = nullptr;
    AnimationController* animator = nullptr;
    Skeleton* skeleton = nullptr;
    Ragdoll* ragdoll = nullptr;
};

TEST(Ragdoll, BodiesFollowTheAnimationUntilActivated) {
    RagdollScene scene;
    EXPECT_EQ(scene.ragdoll->Bodies().size(), static_cast<size_t>(HUMANOID_BONE_COUNT));
    EXPECT_EQ(scene.ragdoll->Animator(), scene.animator);

    // Running moves the limbs while the bodies stay kinematic and the hips stay up.
    const Vec3 footBefore = scene.BonePosition(HumanoidBone::ShinL);
    scene.world.TickSeconds(0.3f);
    EXPECT_TRUE(scene.AllKinematic(true));
    // The distance is taken at the origin of the ShinL bone. It shows that the animation really
    // ran, without which the kinematic check would prove little.
    EXPECT_GT(glm::length(scene.BonePosition(HumanoidBone::ShinL) - footBefore), 0.01f);
    EXPECT_NEAR(scene.BonePosition(HumanoidBone::Hips).y, HumanoidProportions::Enemy().legLength, 0.06f);
    EXPECT_FALSE(scene.ragdoll->IsActive());
}

TEST(Ragdoll, ActivatedFallsToRestOnTheGroundInOnePiece) {
    RagdollScene scene;
    scene.world.TickSeconds(0.2f);
    const float standingHead = scene.BonePosition(HumanoidBone::Head).y;
    // Joint lengths in the running pose: the joints must keep them once the bodies are loose.
    std::vector<float> spans;
    // Starts at 1 because the root has no parent to measure to. The length for bone b therefore
    // lands in spans[b - 1]: bone 1 in spans[0], bone 2 in spans[1].
    for (int b = 1; b < HUMANOID_BONE_COUNT; ++b) {
        spans.push_back(glm::length(scene.BonePosition(static_cast<HumanoidBone>(b)) -
                                    scene.BonePosition(static_cast<HumanoidBone>(HUMANOID_BONE_PARENTS[b]))));
    }

    scene.ragdoll->Activate({0, 0, -3}, ForceMode::VelocityChange);
    // No tick lies between Activate and these checks, so the call itself must stop the controller
    // and loosen the bodies. A controller left on would go on writing the bones that physics now
    // moves.
    EXPECT_TRUE(scene.ragdoll->IsActive());
    EXPECT_FALSE(scene.animator->IsEnabled());
    EXPECT_TRUE(scene.AllKinematic(false));
    scene.world.TickSeconds(0.1f);
    // The push was -3 along z. After 0.1 seconds the hips must still move faster than 1 that way,
    // which leaves room for what the joints and the ground take.
    EXPECT_LT(scene.ragdoll->BodyOf("Hips")->Velocity().z, -1.0f) << "the push was lost";

    scene.world.TickSeconds(4.0f);
    const Vec3 head = scene.BonePosition(HumanoidBone::Head);
    // Half the standing height separates lying from kneeling or leaning, and the z check ties the
    // fall to the direction of the push.
    EXPECT_LT(head.y, standingHead * 0.5f) << "the body did not fall";
    EXPECT_LT(head.z, -0.1f) << "the body did not fall the way it was pushed";
    for (int b = 0; b < HUMANOID_BONE_COUNT; ++b) {
        const auto bone = static_cast<HumanoidBone>(b);
        // Bone origins may dip 0.05 below the floor's top at y = 0 before it counts as sinking.
        EXPECT_GT(scene.BonePosition(bone).y, -0.05f) << BoneName(bone) << " sank through the floor";
        EXPECT_LT(glm::length(scene.ragdoll->BodyOf(BoneName(bone))->Velocity()), 0.2f)
            << BoneName(bone) << " is not at rest";
        if (b > 0) {
            const float span =
                glm::length(scene.BonePosition(bone) -
                            scene.BonePosition(static_cast<HumanoidBone>(HUMANOID_BONE_PARENTS[b])));
            // The solver may leave a joint slightly stretched, so lengths are compared within 0.03
            // of those taken before activation.
            EXPECT_NEAR(span, spans[b - 1], 0.03f) << BoneName(bone) << " came off its parent";
        }
    }

    // The disabled controller no longer poses the bones: the corpse keeps its place.
    const Vec3 rested = scene.BonePosition(HumanoidBone::ForeArmR);
    scene.world.TickSeconds(0.2f);
    EXPECT_LT(glm::length(scene.BonePosition(HumanoidBone::ForeArmR) - rested), 0.01f);
}

TEST(Ragdoll, DeactivatedFollowsTheAnimationAgainAndFreezeHoldsStill) {
    RagdollScene scene;
    scene.ragdoll->Activate();
    scene.world.TickSeconds(0.3f);

    // Freeze makes the bodies kinematic but leaves the controller off, so neither physics nor
    // animation moves the bones. That is what separates it from Deactivate, which switches the
    // controller back on.
    scene.ragdoll->Freeze();
    EXPECT_TRUE(scene.AllKinematic(true));
    EXPECT_FALSE(scene.animator->IsEnabled());
    const Vec3 frozen = scene.BonePosition(HumanoidBone::Head);
    scene.world.TickSeconds(0.3f);
    EXPECT_LT(glm::length(scene.BonePosition(HumanoidBone::Head) - frozen), 1e-4f);

    scene.ragdoll->Deactivate();
    EXPECT_TRUE(scene.AllKinematic(true));
    EXPECT_TRUE(scene.animator->IsEnabled());
    // The bones are put back by the controller as frames run, not by Deactivate itself, so the
    // hips are measured after some ticks.
    scene.world.TickSeconds(0.3f);
    // The animation puts the bones back on their rig: the hips stand at leg height again.
    EXPECT_NEAR(scene.BonePosition(HumanoidBone::Hips).y, HumanoidProportions::Enemy().legLength, 0.06f);
}

TEST(Ragdoll, UnknownBoneIsSkippedAndTheRestStillHangTogether) {
    World world;
    WorldBuilder(world).Physics();
    const auto proportions = HumanoidProportions::Enemy();
    // No graph is given, since this test never ticks and looks just at what Build sets up.
    SceneObject& model = HumanoidFactory::Build(world, {"Enemy", proportions, {}, nullptr});
    auto& ragdoll = model.AddComponent<Ragdoll>();
    std::vector<RagdollBone> bones = Ragdoll::DefaultBones(*model.GetComponent<Skeleton>());
    RagdollBone tail;
    tail.bone = "Tail";
    // Placed second, the unknown bone shifts the later entries by one. Parents looked up by
    // position in this list, without allowing for the skipped entry, would then join limbs to the
    // wrong bodies.
    bones.insert(bones.begin() + 1, tail);
    ragdoll.Build(*model.GetComponent<Skeleton>(), bones);
    EXPECT_EQ(ragdoll.Bodies().size(), static_cast<size_t>(HUMANOID_BONE_COUNT));
    EXPECT_EQ(ragdoll.BodyOf("Tail"), nullptr);
    // Every bone below the hips hangs on its parent bone's body.
    SceneObject& shin = *model.GetComponent<Skeleton>()->BoneObject(static_cast<int>(HumanoidBone::ShinL));
    auto* joint = shin.GetComponent<Joint>();
    ASSERT_NE(joint, nullptr);
    // A joint sits on the child bone's object and points at the parent's body, so the shin's must
    // name the thigh. The hips are the root and carry no joint.
    EXPECT_EQ(joint->ConnectedBody(), ragdoll.BodyOf("Thigh.L"));
    EXPECT_EQ(ragdoll.BodyOf("Hips")->Owner().GetComponent<Joint>(), nullptr);
}

} // namespace
} // namespace crowdrig

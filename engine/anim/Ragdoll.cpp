/*
 * Gives chosen skeleton bones a collider, a rigid body and a joint to the nearest ancestor body,
 * then switches the set between following the animation and falling under physics. Build runs once
 * and leaves the bodies kinematic. Activate and Deactivate flip the bodies and the animation
 * controller in opposite directions, so only one of them drives the bones, while Freeze stops the
 * bodies without restarting the controller. Bodies and controller are kept as handles and checked
 * on each use, since they belong to other objects.
 */
#include "engine/anim/Ragdoll.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace crowdrig {

namespace {

constexpr float MIN_SEGMENT = 0.01f;

/// The child bone a bone's volume reaches toward: the named one, else the one most in line with
/// the bone's own offset from its parent (the first child for a bone without offset).
int TowardBone(const Skeleton& skeleton, int bone, std::string_view toward) {
    // A named bone counts only if it is a direct child. Otherwise the answer is -1 and Segment
    // falls back to the bone's own offset; no other child is tried.
    if (!toward.empty()) {
        const int named = skeleton.FindBone(toward);
        return named >= 0 && skeleton.ParentOf(named) == bone ? named : -1;
    }
    const SceneObject* object = skeleton.BoneObject(bone);
    const Vec3 own = object != nullptr ? object->GetTransform().LocalPosition() : Vec3(0);
    const bool hasOwn = glm::length(own) > MIN_SEGMENT;
    int best = -1;
    // Below the lowest cosine of -1, so even a child pointing straight back is picked when it is
    // the only candidate.
    float bestScore = -2;
    for (size_t i = 0; i < skeleton.BoneCount(); ++i) {
        const SceneObject* child = skeleton.BoneObject(static_cast<int>(i));
        if (skeleton.ParentOf(static_cast<int>(i)) != bone || child == nullptr) {
            continue;
        }
        const Vec3 offset = child->GetTransform().LocalPosition();
        if (glm::length(offset) < MIN_SEGMENT) {
            continue;
        }
        // Without an own offset the first usable child scores 1 and later ones -1, so the first
        // one stays.
        const float score =
            hasOwn ? glm::dot(glm::normalize(offset), glm::normalize(own)) : (best < 0 ? 1.0f : -1.0f);
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

/// The bone's segment in its own frame: toward its child, or on along its own offset.
Vec3 Segment(const Skeleton& skeleton, int bone, std::string_view toward) {
    const int child = TowardBone(skeleton, bone, toward);
    if (child >= 0) {
        return skeleton.BoneObject(child)->GetTransform().LocalPosition();
    }
    const Vec3 own = skeleton.BoneObject(bone)->GetTransform().LocalPosition();
    // A bone with neither a usable child nor an offset of its own gets a short upward segment, so
    // its volume still has a direction and a length.
    return glm::length(own) > MIN_SEGMENT ? own : Vec3(0, 0.1f, 0);
}

// Index of the component with the largest magnitude; ties go to the earlier axis, so (0.5, -0.5,
// 0) gives 0.
int DominantAxis(const Vec3& v) {
    const Vec3 a = glm::abs(v);
    if (a.x >= a.y && a.x >= a.z) {
        return 0;
    }
    return a.y >= a.z ? 1 : 2;
}

void AddVolume(SceneObject& object, const RagdollBone& desc, const Vec3& segment) {
    const float segmentLength = glm::length(segment);
    const float length = desc.length > 0 ? desc.length : segmentLength;
    const Vec3 direction = segmentLength > 0 ? segment / segmentLength : Vec3(0, 1, 0);
    // The volume starts at the bone's origin and reaches along the segment, so its center lies
    // halfway. With a segment of (0, 0.4, 0) and no explicit length the center is (0, 0.2, 0); a
    // length of 0.6 moves it to (0, 0.3, 0).
    const Vec3 center = direction * (length * 0.5f);
    const int axis = DominantAxis(direction);
    switch (desc.shape) {
    case RagdollShape::Capsule: {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetDirection(axis);
        capsule.SetRadius(desc.radius);
        // Never shorter than its diameter: radius 0.1 with length 0.15 gives a height of 0.2.
        capsule.SetHeight(std::max(length, desc.radius * 2));
        capsule.SetCenter(center);
        break;
    }
    case RagdollShape::Sphere: {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(desc.radius);
        sphere.SetCenter(center);
        break;
    }
    case RagdollShape::Box: {
        auto& box = object.AddComponent<BoxCollider>();
        // A square cross-section of twice the radius, stretched only along the axis nearest the
        // segment.
        Vec3 size(desc.radius * 2);
        size[axis] = std::max(length, desc.radius * 2);
        box.SetSize(size);
        box.SetCenter(center);
        break;
    }
    }
}

} // namespace

void Ragdoll::Build(Skeleton& skeleton, std::span<const RagdollBone> bones, float totalMass, int layer) {
    if (!_bodies.empty()) {
        // A second set of bodies on the same bones would fight the first.
        GetWorld().GetLog().Error("Ragdoll on '" + Owner().Name() + "': already built");
        return;
    }
    _active = false;
    _animator = skeleton.Owner().GetComponent<AnimationController>();
    float shares = 0;
    // Negative shares count as zero here and below, so they cannot take mass from other bones.
    // Bones the skeleton lacks still count in the sum, so the others keep their proportions of the
    // total.
    for (const RagdollBone& desc : bones) {
        shares += std::max(desc.massShare, 0.0f);
    }
    std::vector<int> indices;
    indices.reserve(bones.size());
    for (const RagdollBone& desc : bones) {
        const int bone = skeleton.FindBone(desc.bone);
        if (bone < 0 || skeleton.BoneObject(bone) == nullptr) {
            GetWorld().GetLog().Error("Ragdoll on '" + Owner().Name() + "': no bone named '" + desc.bone +
                                      "' in the skeleton of '" + skeleton.Owner().Name() + "'");
            continue;
        }
        SceneObject& object = *skeleton.BoneObject(bone);
        if (layer >= 0) {
            object.SetLayer(layer);
        }
        AddVolume(object, desc, Segment(skeleton, bone, desc.toward));

        auto& body = object.AddComponent<RigidBody>();
        // Kinematic from the start, so the bodies do not fall before Activate.
        body.SetKinematic(true);
        const float share = shares > 0 ? std::max(desc.massShare, 0.0f) / shares : 0.0f;
        // With a total of 60 and shares 1, 2 and 0 the masses are 20, 40 and the floor of 0.01,
        // which keeps every mass above zero.
        body.SetMass(std::max(totalMass * share, 0.01f));

        // The nearest parent bone that already carries a body holds this one.
        RigidBody* parentBody = nullptr;
        // Only bones already handled in this loop are in indices, so the list must name parents
        // before their children. Bones without a body are stepped over: a hand listed without its
        // forearm attaches to the upper arm. A bone with no ancestor found gets no joint and acts
        // as a root.
        for (int p = skeleton.ParentOf(bone); p >= 0 && parentBody == nullptr; p = skeleton.ParentOf(p)) {
            if (std::find(indices.begin(), indices.end(), p) != indices.end()) {
                parentBody = skeleton.BoneObject(p)->GetComponent<RigidBody>();
            }
        }
        if (parentBody != nullptr) {
            if (desc.joint == RagdollJointKind::Hinge) {
                auto& hinge = object.AddComponent<HingeJoint>();
                hinge.SetAxis(desc.hingeAxis);
                if (desc.useLimits) {
                    hinge.SetLimits(desc.minAngle, desc.maxAngle);
                }
                hinge.SetConnectedBody(parentBody);
            } else {
                object.AddComponent<PointJoint>().SetConnectedBody(parentBody);
            }
        }
        indices.push_back(bone);
        _bodies.emplace_back(&body);
        _reservedJoints += parentBody != nullptr ? 1 : 0;
    }
    // Its Bullet bodies and joints are made when it falls, in play: have them ready now.
    if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) {
        physics->ReserveDynamics(static_cast<int>(_bodies.size()), _reservedJoints);
    }
}

// Returns the reservation by passing the negated counts from Build; a ragdoll that was never built
// has nothing to return.
void Ragdoll::OnRemove() {
    if (auto* physics = GetWorld().GetSystem<PhysicsWorld>(); physics != nullptr && !_bodies.empty()) {
        physics->ReserveDynamics(-static_cast<int>(_bodies.size()), -_reservedJoints);
    }
}

// Describes every bone that has an object, in skeleton order, sized from its segment. At a ratio
// of 0.25 a 0.4 long bone gets radius 0.1, while a 0.05 long one is raised from 0.0125 to 0.02.
// Length doubles as the mass share, so longer bones weigh more.
std::vector<RagdollBone> Ragdoll::DefaultBones(const Skeleton& skeleton, float radiusRatio) {
    std::vector<RagdollBone> bones;
    bones.reserve(skeleton.BoneCount());
    for (size_t i = 0; i < skeleton.BoneCount(); ++i) {
        const SceneObject* object = skeleton.BoneObject(static_cast<int>(i));
        if (object == nullptr) {
            continue;
        }
        RagdollBone bone;
        bone.bone = object->Name();
        const float length = glm::length(Segment(skeleton, static_cast<int>(i), {}));
        bone.radius = std::max(length * radiusRatio, 0.02f);
        bone.massShare = length;
        bones.push_back(std::move(bone));
    }
    return bones;
}

AnimationController* Ragdoll::Animator() const {
    return _animator.Get();
}

RigidBody* Ragdoll::BodyOf(std::string_view bone) const {
    for (const Handle<RigidBody>& handle : _bodies) {
        // Bodies sit on the bone objects themselves, so the owner's name is the bone's name.
        if (RigidBody* body = handle.Get(); body != nullptr && body->Owner().Name() == bone) {
            return body;
        }
    }
    return nullptr;
}

void Ragdoll::SetKinematic(bool kinematic) {
    for (const Handle<RigidBody>& handle : _bodies) {
        if (RigidBody* body = handle.Get()) {
            body->SetKinematic(kinematic);
        }
    }
}

void Ragdoll::Activate() {
    // The controller stops first, so this frame's pose is the one the bodies start from.
    if (AnimationController* animator = _animator.Get()) {
        animator->SetEnabled(false);
    }
    SetKinematic(false);
    _active = true;
}

// The bodies must be dynamic before they are pushed, so activation comes first. Each one receives
// the full push, not a share of it.
void Ragdoll::Activate(const Vec3& push, ForceMode mode) {
    Activate();
    for (const Handle<RigidBody>& handle : _bodies) {
        if (RigidBody* body = handle.Get()) {
            body->AddForce(push, mode);
        }
    }
}

void Ragdoll::Deactivate() {
    // Physics lets go of the bones before the controller starts posing them again.
    SetKinematic(true);
    _active = false;
    if (AnimationController* animator = _animator.Get()) {
        animator->SetEnabled(true);
    }
}

// Leaves the controller as it is: after Activate it stays disabled, so the figure keeps the pose
// it fell into.
void Ragdoll::Freeze() {
    SetKinematic(true);
    _active = false;
}

} // namespace crowdrig

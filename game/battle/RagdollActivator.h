#pragma once
#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace crowdrig {

class Collider;

/// Turns a model's bone bodies from animated (kinematic) into a falling corpse and back.
/// While the model is animated its bone bodies and their colliders are switched off as well as
/// kinematic, so that a living enemy costs the collision world nothing for its bones.
class RagdollActivator final : public Component {
public:
    /// Bodies on these layers (a mask) are left alone.
    void SetExcludeLayer(int32_t mask) { _excludeLayer = mask; }
    /// Bodies on objects with these tags are left alone.
    void SetExcludeTags(std::vector<std::string> tags) { _excludeTags = std::move(tags); }

    /// Every target body falls freely; then the animator stops.
    void Activate();
    /// Stops the animator; every target body falls freely with its own random velocity change,
    /// each axis drawn from [force - 1, force + 1].
    void Activate(const Vec3& force);
    /// Every target body follows the animation again; the animator runs.
    void Inactivate();
    /// Every target body holds still where it is; the animator is not touched.
    void Freeze();
    /// Every target body moves slower than `speed` (metres per second) and turns slower than
    /// `spin` (radians per second), as the last physics step left it.
    bool IsStill(float speed, float spin) const;
    /// The body exists and neither its tag nor its layer is excluded.
    bool IsTargetRb(const RigidBody* rb) const;

    const std::vector<Handle<RigidBody>>& RagdollRigidbodies() const { return _ragdollRigidbodies; }

    void OnCreate() override;

private:
    static constexpr size_t COLLIDERS_PER_BODY = 4;

    void SetAnimatorEnabled(bool enabled);
    /// Switches one body and the colliders on its object.
    void SetBodyLoose(RigidBody& rb, bool loose);

    int32_t _excludeLayer = 0;
    std::vector<std::string> _excludeTags;
    Handle<AnimationController> _animator;
    std::vector<Handle<RigidBody>> _ragdollRigidbodies;
    std::vector<Collider*> _colliderScratch;
};

} // namespace crowdrig

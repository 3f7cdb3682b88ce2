/*
 * Sets up small physics scenes for tests and logs the callbacks they raise. A test creates an
 * object, attaches colliders, a body and a recorder to it through the returned references, then
 * advances time and compares the recorder's lists with the names it expects. Everything built in
 * one context shares its world, so separate contexts keep scenes apart.
 */
#pragma once
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/WorldBuilder.h"

#include <string>
#include <vector>

namespace crowdrig::test {

/// Counts the physics callbacks its object receives, with the other side's object name.
class EventRecorder final : public Component {
public:
    void OnTriggerEnter(Collider& other) override { enters.push_back(other.Owner().Name()); }
    void OnTriggerExit(Collider& other) override { exits.push_back(other.Owner().Name()); }
    void OnContactBegin(Collider& other) override { contacts.push_back(other.Owner().Name()); }

    // Names are kept in arrival order with repeats, so comparing with a one-name list also fails
    // when a callback comes twice.
    std::vector<std::string> enters;
    std::vector<std::string> exits;
    std::vector<std::string> contacts;
};

/// A headless world with physics, and one-line builders for the usual bodies.
class PhysicsTestContext {
public:
    // The builder works on the world member, which must already be constructed here.
    PhysicsTestContext() : physics(WorldBuilder(world).Physics()) {}

    SceneObject& Object(const std::string& name, const Vec3& position, int layer = 0) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    BoxCollider& Box(SceneObject& o, const Vec3& size, bool trigger = false) {
        auto& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
        return c;
    }
    SphereCollider& Sphere(SceneObject& o, float radius, bool trigger = false) {
        auto& c = o.AddComponent<SphereCollider>();
        c.SetRadius(radius);
        c.SetTrigger(trigger);
        return c;
    }
    CapsuleCollider& Capsule(SceneObject& o, float radius, float height, bool trigger = false) {
        auto& c = o.AddComponent<CapsuleCollider>();
        c.SetRadius(radius);
        c.SetHeight(height);
        c.SetTrigger(trigger);
        return c;
    }
    RigidBody& Body(SceneObject& o, bool kinematic, float mass = 1) {
        auto& b = o.AddComponent<RigidBody>();
        b.SetKinematic(kinematic);
        b.SetMass(mass);
        return b;
    }
    // Calls the physics step directly, bypassing the world's tick: Steps(3) advances physics by
    // exactly three fixed steps, and a count of zero does nothing.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            physics.StepPhysics(world, Time::FIXED_STEP);
        }
    }
    void Seconds(float seconds) { world.TickSeconds(seconds); }

    // Must stay declared before the reference below, since members initialise in declaration
    // order.
    World world;
    PhysicsWorld& physics;
};

} // namespace crowdrig::test

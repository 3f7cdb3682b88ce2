/*
 * Drives colliders through a coin made from its stage template and checks which layers pick it up.
 * Driver makes a collider on a given layer, DriveThrough moves it along z one tick at a time, and
 * CoinEvents counts the pickups raised on the event bus. The crowd and enemy passes come before
 * the vehicle's, because a pickup removes the coin.
 */
#include "content/ui/UiContent.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerNo.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

class CoinEvents final : public IEventSubscribable<GameEventType> {
public:
    CoinEvents() { InGameEvents::Subscribe(this); }
    // The subscription ends with the object, so the bus is not left with a listener that no longer
    // exists.
    ~CoinEvents() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(GameEventType e) override { picked += e == GameEventType::CoinPicked ? 1 : 0; }
    int picked = 0;
};

/// Something that drives along z through the lane: the vehicle's collector is a bare trigger
/// box moved with its object, crowd members and enemies carry kinematic bodies.
SceneObject& Driver(World& world, int layer, float x, bool withBody) {
    SceneObject& o = world.CreateObject("driver");
    o.SetLayer(layer);
    o.GetTransform().SetPosition({x, 0.5f, -4});
    if (withBody) {
        o.AddComponent<RigidBody>().SetKinematic(true);
        o.AddComponent<SphereCollider>().SetRadius(0.6f);
    } else {
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({1.4f, 1.2f, 1.6f});
        box.SetTrigger(true);
    }
    return o;
}

void DriveThrough(World& world, SceneObject& driver) {
    // 60 steps of 0.15 cover 9 units, so a driver that starts at z = -4 ends at z = 5, well past a
    // coin at z = 0.
    for (int i = 0; i < 60; ++i) {
        const Vec3 p = driver.GetTransform().Position() + Vec3(0, 0, 0.15f);
        // A driver with a body is moved through that body; the bare trigger box has none, so its
        // transform is set directly.
        if (RigidBody* body = driver.GetComponent<RigidBody>()) {
            body->MovePosition(p);
        } else {
            driver.GetTransform().SetPosition(p);
        }
        world.Tick();
    }
}

TEST(StageCoin, TheVehiclePicksTheCoinItDrivesThroughAndCrowdsDoNot) {
    World world;
    GameWorld::Binding binding(world);
    WorldBuilder(world).Physics();
    WorldBuilder(world).Tweens();
    RegisterUiTemplates(world);
    // Declared after the binding, so it is destroyed first and unsubscribes while the world is
    // still bound.
    CoinEvents events;
    SceneObject& stage = world.CreateObject("Stage");
    SceneObject& coin =
        world.Instantiate(world.Templates().Find(STAGE_COIN_TEMPLATE), {0, 0, 0}, QUAT_IDENTITY, &stage);
    world.Tick();

    DriveThrough(world, Driver(world, LayerNo::PLAYER_CROWD, 0, true));
    DriveThrough(world, Driver(world, LayerNo::ENEMY, 0, true));
    EXPECT_EQ(events.picked, 0);
    const Handle<SceneObject> alive = &coin; // the object itself is gone once removed
    EXPECT_TRUE(alive);

    // Off centre on purpose: a box 1.4 wide around x = 0.4 reaches from -0.3 to 1.1, which still
    // covers the coin's x = 0.
    DriveThrough(world, Driver(world, LayerNo::PLAYER, 0.4f, false)); // 0.3 s of rise happens on the way
    EXPECT_EQ(events.picked, 1);
    EXPECT_FALSE(alive);
    // Looked up under the stage, the coin's parent, since the coin itself is gone by now.
    SceneObject* effect = stage.FindChild(COIN_PICKED_EFFECT_TEMPLATE);
    ASSERT_NE(effect, nullptr);
    EXPECT_GT(effect->GetTransform().Position().y, 2); // where the mesh had risen to
    EXPECT_TRUE(effect->GetComponent<ParticleSystem>()->IsRunning());
}

} // namespace
} // namespace crowdrig

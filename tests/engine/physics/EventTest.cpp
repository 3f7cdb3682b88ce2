#include "PhysicsTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace crowdrig::test {
namespace {

// A crowd member walking along +x one step at a time.
class Walker final : public Component {
public:
    void OnPhysicsStep() override {
        RigidBody* body = Owner().GetComponent<RigidBody>();
        body->MovePosition(body->Position() + Vec3(speed * Time::FIXED_STEP, 0, 0));
    }
    float speed = 5;
};

class EventTest : public ::testing::Test, public PhysicsTestContext {};

TEST_F(EventTest, KinematicBodyThroughStaticTriggerEntersOnceAndExitsOnce) {
    SceneObject& gate = Object("gate", {0, 0, 0});
    Box(gate, {1, 2, 4}, true);
    auto& gateEvents = gate.AddComponent<EventRecorder>();

    // The body's collider sits on a child, so events reach the child and the body's object.
    SceneObject& member = Object("member", {-5, 0, 0});
    Body(member, true);
    member.AddComponent<Walker>();
    auto& memberEvents = member.AddComponent<EventRecorder>();
    SceneObject& hull = world.CreateObject("hull", &member);
    Capsule(hull, 0.3f, 1.5f);
    auto& hullEvents = hull.AddComponent<EventRecorder>();

    Seconds(1.0f); // halfway through: x = 0
    EXPECT_EQ(gateEvents.enters, std::vector<std::string>{"hull"});
    EXPECT_TRUE(gateEvents.exits.empty());
    Seconds(1.5f);
    for (const EventRecorder* r : {&memberEvents, &hullEvents}) {
        EXPECT_EQ(r->enters, std::vector<std::string>{"gate"});
        EXPECT_EQ(r->exits, std::vector<std::string>{"gate"});
    }
    EXPECT_EQ(gateEvents.exits, std::vector<std::string>{"hull"});
    EXPECT_TRUE(gateEvents.contacts.empty());
}

TEST_F(EventTest, TwoKinematicBodiesTouchingReportContactBeganOnce) {
    SceneObject& a = Object("a", {-2, 0, 0});
    Body(a, true);
    Sphere(a, 0.5f);
    a.AddComponent<Walker>().speed = 1;
    auto& aEvents = a.AddComponent<EventRecorder>();
    SceneObject& b = Object("b", {0, 0, 0});
    Body(b, true);
    Capsule(b, 0.5f, 2);
    auto& bEvents = b.AddComponent<EventRecorder>();

    Seconds(3.0f); // a walks into b and stays inside it for a while
    EXPECT_EQ(aEvents.contacts, std::vector<std::string>{"b"});
    EXPECT_EQ(bEvents.contacts, std::vector<std::string>{"a"});
    EXPECT_TRUE(aEvents.enters.empty());
}

TEST_F(EventTest, StaticCollidersNeverPairWithEachOther) {
    SceneObject& a = Object("a", {0, 0, 0});
    Box(a, Vec3(2), true);
    auto& events = a.AddComponent<EventRecorder>();
    Sphere(Object("b", {0.5f, 0, 0}), 0.5f);
    Steps(3);
    EXPECT_TRUE(events.enters.empty());
}

TEST_F(EventTest, LayerMatrixSilencesAPairOfLayers) {
    physics.Layers().SetCollision(3, 7, false);
    SceneObject& zone = Object("zone", {0, 0, 0}, 3);
    Box(zone, Vec3(2), true);
    auto& events = zone.AddComponent<EventRecorder>();
    SceneObject& bone = Object("bone", {0, 0, 0}, 7);
    Body(bone, true);
    Sphere(bone, 0.3f);
    SceneObject& member = Object("member", {0.5f, 0, 0}, 4);
    Body(member, true);
    Sphere(member, 0.3f);
    Steps(2);
    EXPECT_EQ(events.enters, std::vector<std::string>{"member"});
}

// A body moving at a constant velocity, one physics step at a time.
class Mover final : public Component {
public:
    void OnPhysicsStep() override {
        RigidBody* body = Owner().GetComponent<RigidBody>();
        body->MovePosition(body->Position() + velocity * Time::FIXED_STEP);
    }
    Vec3 velocity{0};
};

// Cells are 2 m wide and 8 m tall, their floors centred on y = 0: a pair whose bounds span
// several cells, crossing borders on each axis and through a corner, is met once and left once,
// whether the zone sits in the grid or is too big for it, on the ground or across a floor border,
// at the frame step and at coarse frames.
TEST(CellBorderTest, APairSpanningCellsEntersOnceAndExitsOnce) {
    struct Path {
        const char* name;
        Vec3 from;
        Vec3 velocity;
    };
    const Path paths[] = {
        {"along x on a z border", {-9, 0.5f, 0.0f}, {6, 0, 0}},
        {"along z on an x border", {0.0f, 0.5f, -9}, {0, 0, 6}},
        {"through a corner", {-7, 0.5f, -7}, {4.5f, 0, 4.5f}},
        {"up through a floor of cells", {0.5f, -9, 0.5f}, {0, 6, 0}},
    };
    for (const float zoneY : {0.0f, 4.0f}) {
        for (const float zoneSize : {3.0f, 14.0f}) {
            for (const float frame : {1.0f / 60.0f, 0.1f}) {
                for (const Path& path : paths) {
                    SCOPED_TRACE(testing::Message() << path.name << ", zone " << zoneSize << " m at y "
                                                    << zoneY << ", frame " << frame);
                    PhysicsTestContext c;
                    SceneObject& zone = c.Object("zone", {0, zoneY, 0});
                    c.Box(zone, {zoneSize, 3, zoneSize}, true);
                    auto& zoneEvents = zone.AddComponent<EventRecorder>();
                    SceneObject& mover = c.Object("mover", path.from + Vec3(0, zoneY, 0));
                    c.Body(mover, true);
                    c.Sphere(mover, 0.4f);
                    mover.AddComponent<Mover>().velocity = path.velocity;
                    auto& moverEvents = mover.AddComponent<EventRecorder>();
                    c.world.TickSeconds(3.0f + zoneSize / glm::length(path.velocity), frame);
                    EXPECT_EQ(zoneEvents.enters, std::vector<std::string>{"mover"});
                    EXPECT_EQ(zoneEvents.exits, std::vector<std::string>{"mover"});
                    EXPECT_EQ(moverEvents.enters, std::vector<std::string>{"zone"});
                    EXPECT_EQ(moverEvents.exits, std::vector<std::string>{"zone"});
                }
            }
        }
    }
}

// A kinematic body goes where it was last asked at the next step, and nowhere between asks:
// through quiet steps, a stop and a new start, a move asked while it was switched off, and a
// child asked before its parent body (parents move first, so the child lands where it asked).
TEST_F(EventTest, KinematicMovesLandAtTheNextStepOnly) {
    SceneObject& parent = Object("parent", {0, 0, 0});
    RigidBody& carrier = Body(parent, true);
    SceneObject& child = world.CreateObject("child", &parent);
    RigidBody& rider = Body(child, true);
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    struct Case {
        const char* what;
        std::function<void()> ask;
        Vec3 parentAt;
        Vec3 childAt;
    };
    const Case cases[] = {
        {"moved",
         [&] {
             carrier.MovePosition({1, 0, 0});
         },
         {1, 0, 0},
         {1, 0, 0}},
        {"a quiet step", [] {}, {1, 0, 0}, {1, 0, 0}},
        {"asked twice, the last counts",
         [&] {
             carrier.MovePosition({3, 0, 0});
             carrier.MovePosition({2, 0, 0});
         },
         {2, 0, 0},
         {2, 0, 0}},
        {"turned only",
         [&] {
             carrier.MoveRotation(QuatFromEuler({0, 90, 0}));
         },
         {2, 0, 0},
         {2, 0, 0}},
        {"asked while switched off",
         [&] {
             carrier.SetEnabled(false);
             carrier.MovePosition({4, 0, 0});
         },
         {2, 0, 0},
         {2, 0, 0}},
        {"back on, the move it kept", [&] { carrier.SetEnabled(true); }, {4, 0, 0}, {4, 0, 0}},
        {"the child first, then its parent",
         [&] {
             rider.MovePosition({0, 5, 0});
             carrier.MovePosition({6, 0, 0});
         },
         {6, 0, 0},
         {0, 5, 0}},
        {"started again after the stop",
         [&] {
             carrier.MovePosition({7, 0, 0});
         },
         {7, 0, 0},
         {1, 5, 0}},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        const Vec3 parentBefore = p.Position();
        step.ask();
        EXPECT_NEAR(glm::distance(p.Position(), parentBefore), 0.0f, 1e-5f) << "moved before the step";
        Steps(1);
        EXPECT_NEAR(glm::distance(p.Position(), step.parentAt), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(c.Position(), step.childAt), 0.0f, 1e-5f);
    }
}

// A collider switched off leaves its overlaps silently: no exit on either side, nothing more
// until it is back, and then a fresh enter.
TEST_F(EventTest, DisabledColliderGetsNoFurtherCallbacks) {
    SceneObject& coin = Object("coin", {0, 0, 0});
    auto& coinCollider = Sphere(coin, 0.5f, true);
    auto& coinEvents = coin.AddComponent<EventRecorder>();
    SceneObject& player = Object("player", {3, 0, 0});
    Body(player, true);
    Capsule(player, 0.4f, 1.8f);
    auto& playerEvents = player.AddComponent<EventRecorder>();

    player.GetComponent<RigidBody>()->MovePosition({0.2f, 0, 0});
    Steps(1);
    ASSERT_EQ(coinEvents.enters.size(), 1u);
    coinCollider.SetEnabled(false);
    Steps(1);
    player.GetComponent<RigidBody>()->MovePosition({5, 0, 0});
    Steps(2);
    player.GetComponent<RigidBody>()->MovePosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(coinEvents.enters.size(), 1u);
    EXPECT_TRUE(coinEvents.exits.empty());
    EXPECT_TRUE(playerEvents.exits.empty());
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10, 1u << 0, hit, true) &&
                 hit.collider == &coinCollider);

    coinCollider.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(coinEvents.enters.size(), 2u);
}

// Disabling a collider from inside a callback stops the rest of that step's callbacks to it.
class DisableOnEnter final : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        ++calls;
        Owner().GetComponent<SphereCollider>()->SetEnabled(false);
    }
    int calls = 0;
};

TEST_F(EventTest, ColliderDisabledInACallbackHearsNothingMoreThatStep) {
    SceneObject& deadArea = Object("deadArea", {0, 0, 0});
    Sphere(deadArea, 2, true);
    auto& guard = deadArea.AddComponent<DisableOnEnter>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& enemy = Object("enemy", {0.3f * static_cast<float>(i), 0, 0});
        Body(enemy, true);
        Sphere(enemy, 0.3f);
    }
    Steps(3);
    EXPECT_EQ(guard.calls, 1);
}

// Colliders created inside a callback join after the callbacks, and are met on the next step.
class SpawnOnEnter final : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        if (spawned == nullptr) {
            spawned = &GetWorld().CreateObject("spawned");
            auto& body = spawned->AddComponent<RigidBody>();
            body.SetKinematic(true);
            spawned->AddComponent<SphereCollider>().SetRadius(0.5f);
        }
    }
    SceneObject* spawned = nullptr;
};

TEST_F(EventTest, CollidersCreatedInACallbackJoinAfterIt) {
    SceneObject& zone = Object("zone", {0, 0, 0});
    Box(zone, Vec3(3), true);
    auto& spawner = zone.AddComponent<SpawnOnEnter>();
    auto& events = zone.AddComponent<EventRecorder>();
    SceneObject& member = Object("member", {0, 0, 0});
    Body(member, true);
    Sphere(member, 0.3f);
    Steps(1);
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(events.enters, std::vector<std::string>{"member"});
    Steps(1);
    EXPECT_EQ(events.enters, (std::vector<std::string>{"member", "spawned"}));
}

// Many layers crowd one cell: each pair the matrix lets raise events is met once, whichever
// layers it joins and in whichever order the colliders came, and no other pair is.
TEST_F(EventTest, ACrowdedCellMeetsExactlyThePairsTheMatrixAllows) {
    physics.Layers().SetCollision(2, 2, false);
    physics.Layers().SetEvents(1, 3, false);
    physics.Layers().SetEvents(2, 3, false);
    physics.Layers().SetCollision(1, 4, false);
    // Name and layer of each ball, all kinematic and overlapping at the origin.
    const std::pair<const char*, int> balls[] = {
        {"a1", 1}, {"b2", 2}, {"c3", 3}, {"d1", 1}, {"e4", 4}, {"f2", 2}, {"g3", 3},
    };
    std::map<std::string, EventRecorder*> heard;
    for (const auto& [name, layer] : balls) {
        SceneObject& o = Object(name, {0.01f * layer, 0, 0}, layer);
        Body(o, true);
        Sphere(o, 0.5f);
        heard[name] = &o.AddComponent<EventRecorder>();
    }
    Steps(2);
    const std::map<std::string, std::vector<std::string>> expected = {
        {"a1", {"b2", "d1", "f2"}}, {"b2", {"a1", "d1", "e4"}},       {"c3", {"e4", "g3"}},
        {"d1", {"a1", "b2", "f2"}}, {"e4", {"b2", "c3", "f2", "g3"}}, {"f2", {"a1", "d1", "e4"}},
        {"g3", {"c3", "e4"}},
    };
    for (const auto& [name, others] : expected) {
        SCOPED_TRACE(name);
        std::vector<std::string> contacts = heard[name]->contacts;
        std::sort(contacts.begin(), contacts.end());
        EXPECT_EQ(contacts, others);
    }
}

} // namespace
} // namespace crowdrig::test

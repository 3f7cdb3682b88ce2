#include "engine/physics/detail/CapsuleBoxAlgorithm.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "tests/engine/physics/DynamicsTestShapes.h"

#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace crowdrig::detail {
namespace {

constexpr btScalar RADIUS = 0.1f;
constexpr btScalar HALF_HEIGHT = 0.2f;
constexpr btScalar MARGIN = 0.04f; // Bullet's box margin: the core lies this far inside the faces

/// One contact as the box sees it: the normal from the box towards the capsule, the point on the
/// box's surface and the signed distance (negative when they overlap).
struct Contact {
    btVector3 normal;
    btVector3 onBox;
    btScalar depth;
};

/// The contacts one pass of a dispatcher's capsule–box algorithm finds, from a fresh manifold.
std::vector<Contact> Collide(btCollisionDispatcher& dispatcher, const btTransform& capsulePose,
                             const btTransform& boxPose, const btVector3& boxHalf, bool boxFirst) {
    btCapsuleShape capsuleShape(RADIUS, 2 * HALF_HEIGHT);
    btBoxShape boxShape(boxHalf);
    btCollisionObject capsule;
    capsule.setCollisionShape(&capsuleShape);
    capsule.setWorldTransform(capsulePose);
    btCollisionObject box;
    box.setCollisionShape(&boxShape);
    box.setWorldTransform(boxPose);
    btCollisionObjectWrapper capsuleWrap(nullptr, &capsuleShape, &capsule, capsulePose, -1, -1);
    btCollisionObjectWrapper boxWrap(nullptr, &boxShape, &box, boxPose, -1, -1);
    const btCollisionObjectWrapper* first = boxFirst ? &boxWrap : &capsuleWrap;
    const btCollisionObjectWrapper* second = boxFirst ? &capsuleWrap : &boxWrap;

    btCollisionAlgorithm* algorithm =
        dispatcher.findAlgorithm(first, second, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(first, second);
    btDispatcherInfo info;
    algorithm->processCollision(first, second, info, &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    std::vector<Contact> contacts;
    for (int m = 0; m < manifolds.size(); ++m) {
        const btPersistentManifold& manifold = *manifolds[m];
        const bool capsuleIsA = manifold.getBody0() == &capsule;
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            contacts.push_back(
                capsuleIsA
                    ? Contact{point.m_normalWorldOnB, point.getPositionWorldOnB(), point.getDistance()}
                    : Contact{-point.m_normalWorldOnB, point.getPositionWorldOnA(), point.getDistance()});
        }
    }
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return contacts;
}

btTransform Pose(const btVector3& axis, const btVector3& centre) {
    // The capsule's own axis is y.
    const btVector3 up(0, 1, 0);
    const btVector3 along = axis.normalized();
    const btVector3 turn = up.cross(along);
    const btScalar sine = turn.length();
    const btQuaternion rotation = sine < 1e-6f ? btQuaternion::getIdentity()
                                               : btQuaternion(turn / sine, std::atan2(sine, up.dot(along)));
    return btTransform(rotation, centre);
}

struct PoseCase {
    std::string name;
    btTransform capsule;
    btTransform box;
    btVector3 boxHalf;
    int contacts;    // ours: 0 when apart
    bool alongALine; // GJK's single point may be anywhere between our two
    bool axisInside; // left to GJK and EPA
};

std::vector<PoseCase> Poses() {
    const btVector3 floorHalf(5, 0.5f, 5);
    const btTransform floor(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)); // top face at y = 0
    const btVector3 blockHalf(0.3f, 0.3f, 0.3f);
    const btTransform block = btTransform::getIdentity();
    const btVector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const btScalar edge = 0.3f - MARGIN; // where the block's core ends
    const btVector3 outOfEdge = btVector3(1, 1, 0).normalized();
    const btScalar tilt = 0.5f; // radians
    const btVector3 tilted(std::cos(tilt), std::sin(tilt), 0);
    const btTransform sloped(btQuaternion(z, 0.4f), btVector3(0, -0.5f, 0));
    return {
        {"lying shallow", Pose(x, {0.3f, RADIUS - 0.005f, 0.2f}), floor, floorHalf, 2, true, false},
        {"lying deep", Pose(x, {0, RADIUS - 0.07f, 0}), floor, floorHalf, 2, true, false},
        {"lying just apart", Pose(z, {0, RADIUS + 0.002f, 0}), floor, floorHalf, 2, true, false},
        {"lying well apart", Pose(x, {0, RADIUS + 0.2f, 0}), floor, floorHalf, 0, false, false},
        {"standing", Pose(y, {1, HALF_HEIGHT + RADIUS - 0.01f, -2}), floor, floorHalf, 1, false, false},
        {"tilted", Pose(tilted, {0, HALF_HEIGHT * std::sin(tilt) + RADIUS - 0.02f, 0}), floor, floorHalf, 1,
         false, false},
        {"along an edge", Pose(z, btVector3(edge, edge, 0) + outOfEdge * (RADIUS + MARGIN - 0.01f)), block,
         blockHalf, 2, true, false},
        {"across an edge", Pose(x, {0.3f, 0.3f + RADIUS - 0.01f, 0}), block, blockHalf, 2, true, false},
        {"balanced on an edge",
         Pose(btVector3(1, -1, 0), btVector3(edge, edge, 0.1f) + outOfEdge * (RADIUS + MARGIN - 0.01f)),
         block, blockHalf, 1, false, false},
        {"on a sloped floor", Pose(btVector3(0, 0, 1), sloped * btVector3(0, 0.5f + RADIUS - 0.01f, 0)),
         sloped, floorHalf, 2, true, false},
        {"axis in the floor", Pose(x, {0, -0.06f, 0}), floor, floorHalf, 1, false, true},
    };
}

float DistanceToSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar t =
        ab.length2() > 0 ? std::clamp((p - a).dot(ab) / ab.length2(), btScalar(0), btScalar(1)) : 0;
    return (p - (a + ab * t)).length();
}

// Our contacts say what Bullet's GJK says, pose by pose and in either order of the pair: the same
// deepest distance and normal, at the point GJK finds (or on the line between our two when the
// capsule lies along the face and GJK's one point could be anywhere on it); lying capsules get
// both ends at once.
TEST(CapsuleBoxAlgorithm, AgreesWithBulletsGjkPoseByPose) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher gjk(&configuration);
    btDefaultCollisionConstructionInfo setup;
    setup.m_customCollisionAlgorithmMaxElementSize = sizeof(CapsuleBoxAlgorithm);
    btDefaultCollisionConfiguration ourConfiguration(setup);
    btCollisionDispatcher ours(&ourConfiguration);
    CapsuleBoxAlgorithm::Maker maker;
    CapsuleBoxAlgorithm::Register(ours, maker);

    for (const PoseCase& pose : Poses()) {
        for (const bool boxFirst : {false, true}) {
            SCOPED_TRACE(pose.name + (boxFirst ? ", box first" : ", capsule first"));
            const std::vector<Contact> expected =
                Collide(gjk, pose.capsule, pose.box, pose.boxHalf, boxFirst);
            const std::vector<Contact> found = Collide(ours, pose.capsule, pose.box, pose.boxHalf, boxFirst);
            ASSERT_EQ(found.size(), static_cast<size_t>(pose.contacts));
            ASSERT_EQ(expected.size(), found.empty() ? 0u : 1u);
            if (found.empty()) {
                continue;
            }
            const Contact& reference = expected[0];
            const Contact* deepest = &found[0];
            for (const Contact& contact : found) {
                EXPECT_GT(contact.normal.dot(reference.normal), 0.999f);
                if (contact.depth < deepest->depth) {
                    deepest = &contact;
                }
            }
            EXPECT_NEAR(deepest->depth, reference.depth, 1e-3f);
            if (pose.axisInside) {
                EXPECT_LT(deepest->depth, -RADIUS); // Bullet's own answer, in its manifold's order
            } else if (pose.alongALine) {
                EXPECT_LT(DistanceToSegment(reference.onBox, found[0].onBox, found[1].onBox), 2e-3f);
                EXPECT_NEAR(found[0].depth, found[1].depth, 1e-3f);
            } else {
                EXPECT_LT((deepest->onBox - reference.onBox).length(), 2e-3f);
            }
        }
    }
}

// A bone dropped on the floor comes to rest on it, lying, and sleeps: it does not sink into the
// floor, bounce off it or go on rocking, at the game's frame step and at a coarse one.
TEST(CapsuleBoxAlgorithm, ADroppedBoneLiesStillOnTheFloor) {
    struct Drop {
        const char* name;
        Vec3 eulerDegrees;
    };
    const Drop drops[] = {{"flat", {0, 0, 90}}, {"tilted", {0, 20, 60}}, {"end first", {5, 0, 3}}};
    for (const float step : {1.0f / 60.0f, 0.02f, 1.0f / 30.0f}) {
        for (const Drop& drop : drops) {
            SCOPED_TRACE(std::string(drop.name) + " at step " + std::to_string(step));
            DynamicsWorld dynamics({0, -9.81f, 0}, 8);
            AddTestFloor(dynamics, 5);
            WorldShape bone;
            bone.kind = ShapeKind::Capsule;
            bone.radius = RADIUS;
            bone.p0 = {0, -HALF_HEIGHT, 0};
            bone.p1 = {0, HALF_HEIGHT, 0};
            DynamicsWorld::BodyDesc desc;
            desc.position = {0, 0.45f, 0}; // about where a falling corpse's bones start
            desc.rotation = QuatFromEuler(drop.eulerDegrees);
            btRigidBody* body = dynamics.AddBody(desc, {bone});
            Vec3 position;
            Quat rotation;
            float lowest = 1;
            float highestAfterLanding = 0;
            bool landed = false;
            std::optional<Vec3> atTwoSeconds;
            for (float t = 0; t < 4; t += step) {
                dynamics.Step(step);
                DynamicsWorld::Pose(body, position, rotation);
                lowest = std::min(lowest, position.y);
                landed = landed || position.y < RADIUS + 0.05f;
                if (landed) {
                    highestAfterLanding = std::max(highestAfterLanding, position.y);
                }
                if (!atTwoSeconds && t >= 2) {
                    atTwoSeconds = position;
                }
            }
            EXPECT_NEAR(position.y, RADIUS, 0.01f) << "lying on the floor";
            EXPECT_GT(lowest, 0.02f) << "the axis went into the floor";
            EXPECT_LT(highestAfterLanding, RADIUS + 0.1f) << "bounced";
            EXPECT_LT(glm::distance(position, *atTwoSeconds), 0.01f) << "still moving";
            EXPECT_FALSE(DynamicsWorld::IsAwake(body));
        }
    }
}

} // namespace
} // namespace crowdrig::detail

#include "engine/physics/detail/PointJoint.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "tests/engine/physics/DynamicsTestShapes.h"

#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace crowdrig::detail {
namespace {

/// Bullet's solver, opened up to set up one joint's rows both ways from the same solver bodies.
class RowSolver final : public btSequentialImpulseConstraintSolver {
public:
    void Rows(PointJoint& joint, const btContactSolverInfo& info, btSolverConstraint* bullets,
              btSolverConstraint* ours) {
        m_tmpSolverBodyPool.resizeNoInitialize(0);
        m_fixedBodyId = -1;
        const int a = getOrInitSolverBody(joint.getRigidBodyA(), info.m_timeStep);
        const int b = getOrInitSolverBody(joint.getRigidBodyB(), info.m_timeStep);
        btTypedConstraint::btConstraintInfo1 size{};
        joint.getInfo1(&size);
        ASSERT_EQ(size.m_numConstraintRows, PointJoint::ROWS);
        m_maxOverrideNumSolverIterations = 0;
        convertJoint(bullets, &joint, size, a, b, info);
        joint.WriteRows(ours, m_tmpSolverBodyPool[a], m_tmpSolverBodyPool[b], a, b, info.m_numIterations,
                        info);
        joint.getRigidBodyA().setCompanionId(-1);
        joint.getRigidBodyB().setCompanionId(-1);
        _a = a;
        _b = b;
    }

    /// One solver pass over the row, by Bullet's row solver for the solver's mode or by ours, on
    /// the solver bodies as earlier rows left them; what the bodies' velocities and the row's
    /// impulse come to, and the pass's residual.
    struct Pass {
        btVector3 linearA, angularA, linearB, angularB;
        btScalar impulse, residual;
    };
    Pass Solve(btSolverConstraint row, bool bullets, const btContactSolverInfo& info) {
        setupSolverFunctions((info.m_solverMode & SOLVER_SIMD) != 0);
        btSolverBody a = m_tmpSolverBodyPool[_a];
        btSolverBody b = m_tmpSolverBodyPool[_b];
        for (btSolverBody* body : {&a, &b}) {
            body->internalGetDeltaLinearVelocity() = btVector3(0.3f, -0.2f, 0.1f);
            body->internalGetDeltaAngularVelocity() = btVector3(0.05f, 0.4f, -0.3f);
        }
        row.m_appliedImpulse = 1.5f; // near the clamped case's limit
        PointJoint::SetOtherRowSolver(getActiveConstraintRowSolverGeneric());
        const btScalar residual =
            bullets ? getActiveConstraintRowSolverGeneric()(a, b, row) : PointJoint::SolveRow(a, b, row);
        return {a.internalGetDeltaLinearVelocity(),
                a.internalGetDeltaAngularVelocity(),
                b.internalGetDeltaLinearVelocity(),
                b.internalGetDeltaAngularVelocity(),
                row.m_appliedImpulse,
                residual};
    }

private:
    int _a = 0;
    int _b = 0;
};

// Every field the solver reads, compared by value: a zero's sign may differ where Bullet adds a
// zero term that we leave out, and it changes nothing the solver works out.
std::string Difference(const btSolverConstraint& bullet, const btSolverConstraint& ours) {
    std::string differs;
    const auto vector = [&](const char* name, const btVector3& x, const btVector3& y) {
        if (!(x == y) || x.w() != y.w()) {
            differs += std::string(" ") + name;
        }
    };
    const auto scalar = [&](const char* name, const auto& x, const auto& y) {
        if (!(x == y)) {
            differs += std::string(" ") + name;
        }
    };
    vector("relpos1CrossNormal", bullet.m_relpos1CrossNormal, ours.m_relpos1CrossNormal);
    vector("contactNormal1", bullet.m_contactNormal1, ours.m_contactNormal1);
    vector("relpos2CrossNormal", bullet.m_relpos2CrossNormal, ours.m_relpos2CrossNormal);
    vector("contactNormal2", bullet.m_contactNormal2, ours.m_contactNormal2);
    vector("angularComponentA", bullet.m_angularComponentA, ours.m_angularComponentA);
    vector("angularComponentB", bullet.m_angularComponentB, ours.m_angularComponentB);
    scalar("appliedPushImpulse", bullet.m_appliedPushImpulse, ours.m_appliedPushImpulse);
    scalar("appliedImpulse", bullet.m_appliedImpulse, ours.m_appliedImpulse);
    scalar("friction", bullet.m_friction, ours.m_friction);
    scalar("jacDiagABInv", bullet.m_jacDiagABInv, ours.m_jacDiagABInv);
    scalar("rhs", bullet.m_rhs, ours.m_rhs);
    scalar("cfm", bullet.m_cfm, ours.m_cfm);
    scalar("lowerLimit", bullet.m_lowerLimit, ours.m_lowerLimit);
    scalar("upperLimit", bullet.m_upperLimit, ours.m_upperLimit);
    scalar("rhsPenetration", bullet.m_rhsPenetration, ours.m_rhsPenetration);
    scalar("originalContactPoint", bullet.m_originalContactPoint, ours.m_originalContactPoint);
    scalar("overrideNumSolverIterations", bullet.m_overrideNumSolverIterations,
           ours.m_overrideNumSolverIterations);
    // The friction index, which the solver reads for contacts only, marks our rows.
    scalar("solverBodyIdA", bullet.m_solverBodyIdA, ours.m_solverBodyIdA);
    scalar("solverBodyIdB", bullet.m_solverBodyIdB, ours.m_solverBodyIdB);
    return differs;
}

/// A body in motion, turned, with a force and torque on it, so that no row term is zero.
std::unique_ptr<btRigidBody> MovingBody(btCollisionShape& shape, float mass, const btVector3& at,
                                        float turn) {
    btVector3 inertia;
    shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion(btVector3(0.3f, 1, -0.6f).normalized(), turn), at);
    auto body = std::make_unique<btRigidBody>(info);
    body->setLinearVelocity(btVector3(1.7f, -3.1f, 0.4f) * turn);
    body->setAngularVelocity(btVector3(-2.3f, 0.9f, 5.2f) * turn);
    body->applyCentralForce(btVector3(0, -9.81f * mass, 2.5f));
    body->applyTorque(btVector3(0.7f, -0.2f, 1.3f));
    return body;
}

// The rows our ball joints write hold the numbers Bullet's general path writes for its point
// joint, exactly, and one pass of our row solver over them does what Bullet's does, or corpses
// would fall differently from how they did through Bullet.
TEST(PointJoint, RowsHoldBulletsOwnNumbersExactly) {
    struct Case {
        const char* what;
        bool toWorld;
        float erp, cfm;     // the joint's own, when above zero
        float clamp;        // impulse clamp, when above zero
        float damping;      // of the joint's speed in its rows (Bullet's 1 by default)
        float breaking;     // breaking impulse, when finite
        bool lockedTurning; // each body turns about one axis only
        float step;
    };
    const Case cases[] = {
        {"between two bodies", false, 0, 0, 0, 1, SIMD_INFINITY, false, 1.0f / 60},
        {"tied to the world", true, 0, 0, 0, 1, SIMD_INFINITY, false, 1.0f / 60},
        {"with its own error reduction, softness and damping", false, 0.55f, 0.01f, 0, 0.7f, SIMD_INFINITY,
         false, 1.0f / 60},
        {"with an impulse clamp under its breaking impulse", false, 0, 0, 3.0f, 1, 2.0f, false, 1.0f / 60},
        {"with one axis of turning", false, 0, 0, 0, 1, SIMD_INFINITY, true, 1.0f / 60},
        {"at a coarse step", false, 0, 0, 0, 1, SIMD_INFINITY, false, 0.25f},
    };
    btCapsuleShape bone(0.06f, 0.3f);
    btBoxShape chest(btVector3(0.2f, 0.3f, 0.12f));
    for (const Case& c : cases) {
        for (const float turn : {0.0f, 0.4f, 2.9f}) {
            auto a = MovingBody(bone, 1.5f, btVector3(0.4f, 1.2f, -0.3f), turn);
            auto b = MovingBody(chest, 6.0f, btVector3(0.1f, 1.6f, 0.2f), -turn);
            if (c.lockedTurning) {
                a->setAngularFactor(btVector3(0, 1, 0));
                b->setAngularFactor(btVector3(1, 0, 0));
            }
            const btVector3 pivotA(0.02f, 0.21f, -0.01f);
            const btVector3 pivotB(-0.05f, -0.33f, 0.04f);
            std::unique_ptr<PointJoint> joint = c.toWorld
                                                    ? std::make_unique<PointJoint>(*a, pivotA)
                                                    : std::make_unique<PointJoint>(*a, *b, pivotA, pivotB);
            if (c.erp > 0) {
                joint->setParam(BT_CONSTRAINT_ERP, c.erp);
                joint->setParam(BT_CONSTRAINT_CFM, c.cfm);
            }
            joint->m_setting.m_impulseClamp = c.clamp;
            joint->m_setting.m_damping = c.damping;
            joint->setBreakingImpulseThreshold(c.breaking);
            if (c.toWorld) { // the joint's world anchor off the body's pivot now
                a->translate(btVector3(0.03f, -0.02f, 0.05f));
            }
            btContactSolverInfo info;
            info.m_timeStep = c.step;
            info.m_numIterations = 3;
            RowSolver solver;
            btSolverConstraint bullets[PointJoint::ROWS];
            btSolverConstraint ours[PointJoint::ROWS];
            solver.Rows(*joint, info, bullets, ours);
            for (int row = 0; row < PointJoint::ROWS; ++row) {
                const std::string what =
                    std::string(c.what) + ", turned " + std::to_string(turn) + ", row " + std::to_string(row);
                EXPECT_EQ(Difference(bullets[row], ours[row]), "") << what << " differs in";
                EXPECT_TRUE(PointJoint::Wrote(ours[row])) << what;
                EXPECT_FALSE(PointJoint::Wrote(bullets[row])) << what;
                const RowSolver::Pass bullet = solver.Solve(bullets[row], true, info);
                const RowSolver::Pass our = solver.Solve(ours[row], false, info);
                EXPECT_TRUE(bullet.linearA == our.linearA && bullet.angularA == our.angularA &&
                            bullet.linearB == our.linearB && bullet.angularB == our.angularB)
                    << "solved, the bodies move differently, " << what;
                EXPECT_EQ(bullet.impulse, our.impulse) << what;
                EXPECT_EQ(bullet.residual, our.residual) << what;
                // Bullet's own row, handed to our row solver, goes on to Bullet's.
                const RowSolver::Pass handedOn = solver.Solve(bullets[row], false, info);
                EXPECT_TRUE(bullet.angularA == handedOn.angularA && bullet.impulse == handedOn.impulse)
                    << what;
            }
        }
    }
}

// A chain let go sideways from an anchor swings down through the point under it, its joints
// holding their pivots together as it goes, and comes to rest hanging straight down with each
// link at the joint's distance. One link is hung by a hinge, so that joints of both kinds are set
// up in one solve.
TEST(PointJoint, AChainSwingsDownThroughTheAnchorAndRestsHangingAtTheJointsDistance) {
    constexpr int LINKS = 3;
    constexpr float HALF = 0.25f; // from a link's centre to its pivots
    const Vec3 anchor{0, 3, 0};
    const Vec3 top{0, HALF, 0};
    const Vec3 bottom{0, -HALF, 0};
    for (const float step : {1.0f / 60, 0.05f}) {
        const std::string at = "step " + std::to_string(step);
        DynamicsWorld dynamics({0, -9.81f, 0}, 8);
        std::vector<btRigidBody*> links;
        for (int i = 0; i < LINKS; ++i) {
            DynamicsWorld::BodyDesc desc;
            desc.position = anchor + Vec3(HALF * (2 * i + 1), 0, 0);
            desc.rotation = Quat(Vec3(0, 1, 0), Vec3(-1, 0, 0)); // its top towards the anchor
            links.push_back(dynamics.AddBody(desc, {UprightCapsule(0.05f, 2 * HALF - 0.1f)}));
        }
        dynamics.AddPointJoint(links[0], nullptr, top, {});
        // The hinge's axis is the links' z, across the plane the chain swings in.
        const Quat acrossSwing(Vec3(0, 0, 1), Vec3(0, 0, 1));
        dynamics.AddHingeJoint(links[1], links[0], top, acrossSwing, bottom, acrossSwing, false, 0, 0);
        dynamics.AddPointJoint(links[2], links[1], top, bottom);

        const auto pivot = [&](int link, const Vec3& local) {
            Vec3 position;
            Quat rotation;
            DynamicsWorld::Pose(links[static_cast<size_t>(link)], position, rotation);
            return position + rotation * local;
        };
        float widestGap = 0;
        float farthestBack = 0; // of the chain's end past the anchor, on the side it did not start
        for (float t = 0; t < 30.0f; t += step) {
            dynamics.Step(step);
            widestGap = std::max(widestGap, glm::length(pivot(0, top) - anchor));
            for (int i = 1; i < LINKS; ++i) {
                widestGap = std::max(widestGap, glm::length(pivot(i, top) - pivot(i - 1, bottom)));
            }
            farthestBack = std::max(farthestBack, anchor.x - pivot(LINKS - 1, bottom).x);
        }
        // Bullet puts the chain to sleep once it swings slowly enough, a little off straight down.
        float restGap = glm::length(pivot(0, top) - anchor);
        for (int i = 1; i < LINKS; ++i) {
            restGap = std::max(restGap, glm::length(pivot(i, top) - pivot(i - 1, bottom)));
        }
        const bool fine = step < 0.02f;
        EXPECT_LT(widestGap, fine ? 0.06f : 0.25f) << "the joints held as it swung, " << at;
        EXPECT_GT(farthestBack, 0.3f) << "it swung through, " << at;
        EXPECT_LT(restGap, fine ? 0.025f : 0.12f) << "the joints closed, " << at;
        const Vec3 end = pivot(LINKS - 1, bottom);
        const float length = 2 * HALF * LINKS;
        EXPECT_GT(anchor.y - end.y, 0.85f * length) << "it hangs, " << at;
        EXPECT_NEAR(glm::length(end - anchor), length, LINKS * restGap + 0.01f) << "straight, " << at;
        for (btRigidBody* link : links) {
            EXPECT_FALSE(DynamicsWorld::IsAwake(link)) << "it rests, " << at;
        }
    }
}

} // namespace
} // namespace crowdrig::detail

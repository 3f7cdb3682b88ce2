#include "engine/physics/detail/PointJoint.h"

#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>
#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace crowdrig::detail {

namespace {

/// Marks our ball joints among Bullet's, so that the solver tells them apart without a cast.
constexpr int POINT_JOINT_TAG = 0x504a; // "PJ"
/// Marks the rows written here, ROW_TAG - j for axis j, in a field Bullet reads for contacts only.
constexpr int ROW_TAG = -1000;
/// Bullet's row solver for every row not written here.
btScalar (*otherRows)(btSolverBody&, btSolverBody&, const btSolverConstraint&) = nullptr;

/// u·v for a v whose coordinate Z is zero. The term left out adds nothing, so the value is the
/// full product's, whichever order Bullet sums in (only a zero result's sign may differ).
template <int Z> btScalar DotWithout(const btVector3& u, const btVector3& v) {
    constexpr int K = Z == 0 ? 1 : 0;
    constexpr int L = Z == 2 ? 1 : 2;
    return u[K] * v[K] + u[L] * v[L];
}

template <int Z> btVector3 TimesWithout(const btMatrix3x3& m, const btVector3& v) {
    return {DotWithout<Z>(m[0], v), DotWithout<Z>(m[1], v), DotWithout<Z>(m[2], v)};
}

/// A body's velocity with the impulse of its outside forces over the step, as the solver sees it.
struct Motion {
    btVector3 linear;
    btVector3 angular;
};

Motion MotionOf(const btRigidBody& body, const btSolverBody& solverBody) {
    if (solverBody.m_originalBody == nullptr) {
        return {body.getLinearVelocity(), body.getAngularVelocity()};
    }
    return {body.getLinearVelocity() + solverBody.m_externalForceImpulse,
            body.getAngularVelocity() + solverBody.m_externalTorqueImpulse};
}

/// What the joint's three rows share.
struct Shared {
    const btRigidBody& bodyA;
    const btRigidBody& bodyB;
    Motion motionA;
    Motion motionB;
    btVector3 gap; // from pivot A to pivot B, in the world
    btScalar k;    // error reduction per second
    btScalar damping;
    btScalar cfm;
    btScalar lower;
    btScalar upper;
    void* joint;
    int iterations;
    int idA;
    int idB;
};

/// Row J holds the pivots together along world axis J. Its angular parts (rows of the arms'
/// cross-product matrices) are zero in coordinate J, as its linear parts are everywhere else.
template <int J>
void WriteRow(btSolverConstraint& row, const Shared& joint, const btVector3& angularA,
              const btVector3& angularB) {
    // Bullet sets the one coordinate of cleared rows: the others stay +0, as they are here.
    btVector3 axis(0, 0, 0);
    btVector3 back(0, 0, 0);
    axis[J] = 1;
    back[J] = -1;
    row.m_contactNormal1 = axis;
    row.m_contactNormal2 = back;
    row.m_relpos1CrossNormal = angularA;
    row.m_relpos2CrossNormal = angularB;
    const btVector3 turnA = TimesWithout<J>(joint.bodyA.getInvInertiaTensorWorld(), angularA);
    const btVector3 turnB = TimesWithout<J>(joint.bodyB.getInvInertiaTensorWorld(), angularB);
    row.m_angularComponentA = turnA * joint.bodyA.getAngularFactor();
    row.m_angularComponentB = turnB * joint.bodyB.getAngularFactor();

    // Along a unit axis, the linear terms are the masses and the velocities' coordinates.
    btScalar sum = joint.bodyA.getInvMass();
    sum += DotWithout<J>(turnA, angularA);
    sum += joint.bodyB.getInvMass();
    sum += DotWithout<J>(turnB, angularB);
    const btScalar diagonal = btFabs(sum) > SIMD_EPSILON ? 1.f / sum : 0.f;

    const btScalar speed = (joint.motionA.linear[J] + DotWithout<J>(angularA, joint.motionA.angular)) +
                           (-joint.motionB.linear[J] + DotWithout<J>(angularB, joint.motionB.angular));
    row.m_rhs = joint.k * joint.gap[J] * diagonal + (0.f - speed * joint.damping) * diagonal;
    row.m_jacDiagABInv = diagonal;
    row.m_cfm = joint.cfm;
    row.m_lowerLimit = joint.lower;
    row.m_upperLimit = joint.upper;
    row.m_appliedImpulse = 0;
    row.m_appliedPushImpulse = 0;
    row.m_friction = 0;
    row.m_rhsPenetration = 0;
    row.m_originalContactPoint = joint.joint;
    row.m_overrideNumSolverIterations = joint.iterations;
    row.m_frictionIndex = ROW_TAG - J;
    row.m_solverBodyIdA = joint.idA;
    row.m_solverBodyIdB = joint.idB;
}

/// Bullet's scalar row solver for row J: along a unit axis the linear terms are the bodies'
/// coordinates J, and only coordinate J of their linear velocities changes.
template <int J> btScalar SolveAlong(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    btScalar deltaImpulse = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
    const btScalar deltaA = a.internalGetDeltaLinearVelocity()[J] +
                            DotWithout<J>(c.m_relpos1CrossNormal, a.internalGetDeltaAngularVelocity());
    const btScalar deltaB = -b.internalGetDeltaLinearVelocity()[J] +
                            DotWithout<J>(c.m_relpos2CrossNormal, b.internalGetDeltaAngularVelocity());
    deltaImpulse -= deltaA * c.m_jacDiagABInv;
    deltaImpulse -= deltaB * c.m_jacDiagABInv;
    const btScalar sum = btScalar(c.m_appliedImpulse) + deltaImpulse;
    if (sum < c.m_lowerLimit) {
        deltaImpulse = c.m_lowerLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_lowerLimit;
    } else if (sum > c.m_upperLimit) {
        deltaImpulse = c.m_upperLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_upperLimit;
    } else {
        c.m_appliedImpulse = sum;
    }
    if (a.m_originalBody != nullptr) {
        a.internalGetDeltaLinearVelocity()[J] +=
            a.internalGetInvMass()[J] * deltaImpulse * a.m_linearFactor[J];
        a.internalGetDeltaAngularVelocity() += c.m_angularComponentA * (deltaImpulse * a.m_angularFactor);
    }
    if (b.m_originalBody != nullptr) {
        b.internalGetDeltaLinearVelocity()[J] +=
            -b.internalGetInvMass()[J] * deltaImpulse * b.m_linearFactor[J];
        b.internalGetDeltaAngularVelocity() += c.m_angularComponentB * (deltaImpulse * b.m_angularFactor);
    }
    return deltaImpulse * (1. / c.m_jacDiagABInv);
}

} // namespace

PointJoint::PointJoint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB)
    : btPoint2PointConstraint(a, b, pivotA, pivotB) {
    setUserConstraintType(POINT_JOINT_TAG);
}

PointJoint::PointJoint(btRigidBody& a, const btVector3& pivotA) : btPoint2PointConstraint(a, pivotA) {
    setUserConstraintType(POINT_JOINT_TAG);
}

bool PointJoint::Is(const btTypedConstraint& joint) {
    return joint.getUserConstraintType() == POINT_JOINT_TAG &&
           joint.getConstraintType() == POINT2POINT_CONSTRAINT_TYPE;
}

// The numbers are those of Bullet 3's convertJoint with btPoint2PointConstraint::getInfo2,
// summed in the same order, so that a corpse falls exactly as it did through them.
void PointJoint::WriteRows(btSolverConstraint* rows, const btSolverBody& a, const btSolverBody& b, int idA,
                           int idB, int iterations, const btContactSolverInfo& info) {
    const btRigidBody& bodyA = getRigidBodyA();
    const btRigidBody& bodyB = getRigidBodyB();
    const btTransform& frameA = bodyA.getCenterOfMassTransform();
    const btTransform& frameB = bodyB.getCenterOfMassTransform();
    const btVector3 armA = frameA.getBasis() * getPivotInA();
    const btVector3 armB = frameB.getBasis() * getPivotInB();
    const int flags = getFlags();
    const btScalar erp = (flags & BT_P2P_FLAGS_ERP) != 0 ? getParam(BT_CONSTRAINT_ERP) : info.m_erp;
    const btScalar clamp = m_setting.m_impulseClamp;
    const btScalar breaking = getBreakingImpulseThreshold();
    const Shared joint{
        bodyA,
        bodyB,
        MotionOf(bodyA, a),
        MotionOf(bodyB, b),
        // Bullet's order: the second pivot's arm and origin, less the first's.
        {armB.x() + frameB.getOrigin().x() - armA.x() - frameA.getOrigin().x(),
         armB.y() + frameB.getOrigin().y() - armA.y() - frameA.getOrigin().y(),
         armB.z() + frameB.getOrigin().z() - armA.z() - frameA.getOrigin().z()},
        (1.f / info.m_timeStep) * erp,
        m_setting.m_damping,
        (flags & BT_P2P_FLAGS_CFM) != 0 ? getParam(BT_CONSTRAINT_CFM) : info.m_globalCfm,
        btMax(clamp > 0 ? -clamp : -SIMD_INFINITY, -breaking),
        btMin(clamp > 0 ? clamp : SIMD_INFINITY, breaking),
        static_cast<btTypedConstraint*>(this), // read back as one
        iterations,
        idA,
        idB,
    };
    WriteRow<0>(rows[0], joint, {0, armA.z(), -armA.y()}, {0, -armB.z(), armB.y()});
    WriteRow<1>(rows[1], joint, {-armA.z(), 0, armA.x()}, {armB.z(), 0, -armB.x()});
    WriteRow<2>(rows[2], joint, {armA.y(), -armA.x(), 0}, {-armB.y(), armB.x(), 0});
}

bool PointJoint::Wrote(const btSolverConstraint& row) {
    return row.m_frictionIndex <= ROW_TAG && row.m_frictionIndex > ROW_TAG - ROWS;
}

void PointJoint::SetOtherRowSolver(btScalar (*others)(btSolverBody&, btSolverBody&,
                                                      const btSolverConstraint&)) {
    otherRows = others;
}

btScalar PointJoint::SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
    switch (ROW_TAG - row.m_frictionIndex) {
    case 0:
        return SolveAlong<0>(a, b, row);
    case 1:
        return SolveAlong<1>(a, b, row);
    case 2:
        return SolveAlong<2>(a, b, row);
    default:
        return otherRows(a, b, row);
    }
}

} // namespace crowdrig::detail

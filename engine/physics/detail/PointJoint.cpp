#include "engine/physics/detail/PointJoint.h"

#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>
#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace crowdrig::detail {

namespace {

/// Marks our ball joints among Bullet's, so that the solver tells them apart without a cast.
constexpr int POINT_JOINT_TAG = 0x504a; // "PJ"

/// What the body's velocity, with the impulse of its outside forces this step, does along a row.
btScalar Speed(const btRigidBody& body, const btSolverBody& solverBody, const btVector3& linear,
               const btVector3& angular) {
    const bool real = solverBody.m_originalBody != nullptr;
    const btVector3 force = real ? solverBody.m_externalForceImpulse : btVector3(0, 0, 0);
    const btVector3 torque = real ? solverBody.m_externalTorqueImpulse : btVector3(0, 0, 0);
    return linear.dot(body.getLinearVelocity() + force) + angular.dot(body.getAngularVelocity() + torque);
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

// The numbers and the order they are worked out in are those of Bullet 3's convertJoint with
// btPoint2PointConstraint::getInfo2, so that a corpse falls exactly as it did through them.
void PointJoint::WriteRows(btSolverConstraint* rows, const btSolverBody& a, const btSolverBody& b, int idA,
                           int idB, int iterations, const btContactSolverInfo& info) {
    const btRigidBody& bodyA = getRigidBodyA();
    const btRigidBody& bodyB = getRigidBodyB();
    const btTransform& frameA = bodyA.getCenterOfMassTransform();
    const btTransform& frameB = bodyB.getCenterOfMassTransform();
    const btVector3 armA = frameA.getBasis() * getPivotInA();
    const btVector3 armB = frameB.getBasis() * getPivotInB();
    // Each row holds the pivots together along one world axis; the angular parts are the rows of
    // the cross-product matrices of the arms.
    const btVector3 angularA[ROWS] = {
        {0, armA.z(), -armA.y()}, {-armA.z(), 0, armA.x()}, {armA.y(), -armA.x(), 0}};
    const btVector3 angularB[ROWS] = {
        {0, -armB.z(), armB.y()}, {armB.z(), 0, -armB.x()}, {-armB.y(), armB.x(), 0}};

    const int flags = getFlags();
    const btScalar erp = (flags & BT_P2P_FLAGS_ERP) != 0 ? getParam(BT_CONSTRAINT_ERP) : info.m_erp;
    const btScalar cfm = (flags & BT_P2P_FLAGS_CFM) != 0 ? getParam(BT_CONSTRAINT_CFM) : info.m_globalCfm;
    const btScalar k = (1.f / info.m_timeStep) * erp;
    const btScalar clamp = m_setting.m_impulseClamp;
    const btScalar breaking = getBreakingImpulseThreshold();
    const btScalar lower = btMax(clamp > 0 ? -clamp : -SIMD_INFINITY, -breaking);
    const btScalar upper = btMin(clamp > 0 ? clamp : SIMD_INFINITY, breaking);
    const btMatrix3x3& inertiaA = bodyA.getInvInertiaTensorWorld();
    const btMatrix3x3& inertiaB = bodyB.getInvInertiaTensorWorld();
    const btScalar massA = bodyA.getInvMass();
    const btScalar massB = bodyB.getInvMass();

    for (int j = 0; j < ROWS; ++j) {
        btSolverConstraint& row = rows[j];
        // Bullet sets the one coordinate of cleared rows: the others stay +0, as they are here.
        btVector3 axis(0, 0, 0);
        btVector3 back(0, 0, 0);
        axis[j] = 1;
        back[j] = -1;
        row.m_contactNormal1 = axis;
        row.m_contactNormal2 = back;
        row.m_relpos1CrossNormal = angularA[j];
        row.m_relpos2CrossNormal = angularB[j];
        const btVector3 turnA = inertiaA * angularA[j];
        const btVector3 turnB = inertiaB * angularB[j];
        row.m_angularComponentA = turnA * bodyA.getAngularFactor();
        row.m_angularComponentB = turnB * bodyB.getAngularFactor();

        btScalar sum = (axis * massA).dot(axis);
        sum += turnA.dot(angularA[j]);
        sum += (back * massB).dot(back);
        sum += turnB.dot(angularB[j]);
        const btScalar diagonal = btFabs(sum) > SIMD_EPSILON ? 1.f / sum : 0.f;

        const btScalar error = k * (armB[j] + frameB.getOrigin()[j] - armA[j] - frameA.getOrigin()[j]);
        const btScalar speed = Speed(bodyA, a, axis, angularA[j]) + Speed(bodyB, b, back, angularB[j]);
        row.m_rhs = error * diagonal + (0.f - speed * m_setting.m_damping) * diagonal;
        row.m_jacDiagABInv = diagonal;
        row.m_cfm = cfm;
        row.m_lowerLimit = lower;
        row.m_upperLimit = upper;
        row.m_appliedImpulse = 0;
        row.m_appliedPushImpulse = 0;
        row.m_friction = 0;
        row.m_rhsPenetration = 0;
        row.m_originalContactPoint = static_cast<btTypedConstraint*>(this); // read back as one
        row.m_overrideNumSolverIterations = iterations;
        row.m_frictionIndex = 0;
        row.m_solverBodyIdA = idA;
        row.m_solverBodyIdB = idB;
    }
}

} // namespace crowdrig::detail
